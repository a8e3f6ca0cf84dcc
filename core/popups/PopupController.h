// Registry of popup templates and the stack of open modal popups. The controller lives for the
// whole run, and so do its canvas and every popup open on it: the game clears the stack itself
// before a battle's result and before reloading after a cloud transfer.
#pragma once

#include <memory>
#include <type_traits>
#include <vector>

#include "core/base/Singleton.h"
#include "core/popups/BigPopup.h"
#include "core/popups/Popup.h"

class Transform;

// The popups whose templates the controller holds; each comes with the feature that opens it.
class MenuPopup;
class NewVersionPopup;
class MailBoxPopup;
class SettingPopup;
class AdNotReadyYetPopup;
class AppRatingPopup;
class UpdatePopup;
class GiftCodePopup;
class NoInternetPopup;
class SignInPopup;
class SignOutPopup;
class RestoreSaveDataPopup;
class NoDataSavedPopup;
class SignInPromptPopup;
class SaveDataPromptPopup;
class CheatPopup;
class UserInforPopup;
class ChangeNicknamePopup;
class ChangeAvatarPopup;
class DeleteAccountPopup;
class CloudSaveConflictPopup;
class WinPopup;
class LosePopup;
class PauseBattlePopup;
class FlyingRewardPopup;
class X2SpeedPopup;
class BattleChestInforPopup;
class DungeonWinPopup;
class DungeonLosePopup;
class PauseDungeonPopup;
class DungeonInforPopup;
class SkipDungeonPopup;
class UpgradeStatCardPopup;
class SummonProbabilityPopup;
class SummonedPopup;
class SummonInsurancePopup;
class UpgradeSkillPopup;
class ChangeSkillSlotPopup;
class TimedBoostedPopup;
class UseTimedBoosterPopup;
class SupportCardInventoryPopup;
class DailyRewardPopup;
class MilestoneEventPopup;
class RecurringEventPopup;
class BuyRecurringEventResourcePopup;

// A template field typed by its popup's class. It keeps the popup as its base, so that the
// controller can show it without knowing the class; the class needs to be complete only where
// a template is set or a typed instance is asked for.
template <class T>
class PopupTemplate {
public:
    const Popup* popup = nullptr;

    void Set(const T* t) { popup = t; }
    const T* Get() const { return static_cast<const T*>(popup); }
    explicit operator bool() const { return popup != nullptr; }
};

class PopupController : public SingletonPersistent<PopupController> {
public:
    // Where popups are instantiated: a canvas under the controller, so it survives loads.
    Ref<Transform> popupCanvas;

    // Online services, social and meta popups.
    PopupTemplate<MenuPopup> menuPopup;
    PopupTemplate<NewVersionPopup> newVersionPopup;
    PopupTemplate<MailBoxPopup> mailBoxPopup;
    PopupTemplate<SettingPopup> settingPopup;
    PopupTemplate<AdNotReadyYetPopup> adNotReadyYetPopup;
    PopupTemplate<AppRatingPopup> appRatingPopup;
    PopupTemplate<UpdatePopup> updatePopup;
    PopupTemplate<GiftCodePopup> giftCodePopup;
    PopupTemplate<NoInternetPopup> noInternetPopup;
    PopupTemplate<SignInPopup> signInPopup;
    PopupTemplate<SignOutPopup> signOutPopup;
    PopupTemplate<RestoreSaveDataPopup> restoreSaveDataPopup;
    PopupTemplate<NoDataSavedPopup> noDataSavedPopup;
    PopupTemplate<SignInPromptPopup> signInPromptPopup;
    PopupTemplate<SaveDataPromptPopup> saveDataPromptPopup;
    PopupTemplate<CheatPopup> cheatPopup;
    PopupTemplate<UserInforPopup> userInforPopup;
    PopupTemplate<ChangeNicknamePopup> changeNicknamePopup;
    PopupTemplate<ChangeAvatarPopup> changeAvatarPopup;
    PopupTemplate<DeleteAccountPopup> deleteAccountPopup;
    PopupTemplate<CloudSaveConflictPopup> cloudSaveConflictPopup;
    // Battle results and battle popups.
    PopupTemplate<WinPopup> winPopup;
    PopupTemplate<LosePopup> losePopup;
    PopupTemplate<PauseBattlePopup> pauseBattlePopup;
    PopupTemplate<FlyingRewardPopup> flyingRewardPopup;
    // Fast speed.
    PopupTemplate<X2SpeedPopup> x2SpeedPopup;
    // The battle chest's tip (a mini popup).
    PopupTemplate<BattleChestInforPopup> battleChestInforPopup;
    // Dungeons.
    PopupTemplate<DungeonWinPopup> dungeonWinPopup;
    PopupTemplate<DungeonLosePopup> dungeonLosePopup;
    PopupTemplate<PauseDungeonPopup> pauseDungeonPopup;
    PopupTemplate<DungeonInforPopup> dungeonInforPopup;
    PopupTemplate<SkipDungeonPopup> skipDungeonPopup;
    // Stat cards.
    PopupTemplate<UpgradeStatCardPopup> upgradeStatCardPopup;
    // Summoning.
    PopupTemplate<SummonProbabilityPopup> summonProbabilityPopup;
    PopupTemplate<SummonedPopup> summonedPopup;
    PopupTemplate<SummonInsurancePopup> summonInsurancePopup;
    // Skill cards.
    PopupTemplate<UpgradeSkillPopup> upgradeSkillPopup;
    PopupTemplate<ChangeSkillSlotPopup> changeSkillSlotPopup;
    // Timed boosters.
    PopupTemplate<TimedBoostedPopup> timedBoostedPopup;
    PopupTemplate<UseTimedBoosterPopup> useTimedBoosterPopup;
    // Support cards.
    PopupTemplate<SupportCardInventoryPopup> supportCardInventoryPopup;
    // The login calendars, in the order of the battle screen's buttons.
    std::vector<PopupTemplate<DailyRewardPopup>> dailyRewardPopups;
    // The live events' popups, one per event of the content, in content order.
    std::vector<PopupTemplate<MilestoneEventPopup>> milestoneEventPopups;
    std::vector<PopupTemplate<RecurringEventPopup>> recurringEventPopups;
    std::vector<PopupTemplate<BuyRecurringEventResourcePopup>> buyRecurringEventResourcePopups;

    // The stack of open big popups, the top last; covered ones stay in it while hidden.
    std::vector<Ref<BigPopup>> listPopupShowing;
    // The battle screen has shown the new-version notice in this run.
    bool isShowNewVersionPopup = false;

    // Instantiates the template under the popup canvas (or `parent`), calls its Open and
    // returns the instance; null (logged) when the template or the parent is missing.
    Popup* ShowPopup(const Popup* popupTemplate);
    Popup* ShowPopup(const Popup* popupTemplate, Transform* parent);
    template <class T>
    T* ShowPopup(const PopupTemplate<T>& field) {
        return static_cast<T*>(ShowPopup(field.popup));
    }
    template <class T>
    requires(std::is_base_of_v<Popup, T> &&
             !std::is_same_v<T, Popup>) T* ShowPopup(const T* popupTemplate) {
        return static_cast<T*>(ShowPopup(static_cast<const Popup*>(popupTemplate)));
    }

    // Destroys every big popup of the stack, hidden ones too, and empties it. Mini popups are
    // not touched.
    void DisableAllPopup();
    // Shows the no-internet popup when the device reports no network.
    void CheckInternetConnection();

    // Keeps a template built by code alive as long as this controller and returns its popup
    // of class T (null, logged, when the template has none).
    template <class T>
    const T* AdoptTemplate(std::unique_ptr<GameObject> root) {
        if (!root) return nullptr;
        const T* popup = root->GetComponent<T>();
        ownedTemplates_.push_back(std::shared_ptr<GameObject>(std::move(root)));
        if (!popup) NoPopupOnTemplate(ownedTemplates_.back()->Name());
        return popup;
    }

    // The stack without popups destroyed behind its back (the top last).
    const std::vector<Ref<BigPopup>>& Stack();
    bool IsInStack(const BigPopup* popup) const;

protected:
    void OnCreated() override;

private:
    friend class BigPopup;
    void Push(BigPopup* popup);
    void Remove(const BigPopup* popup);
    static void NoPopupOnTemplate(const std::string& name);

    std::vector<std::shared_ptr<GameObject>> ownedTemplates_;
};
