// The campaign screen, and the game's home screen. Before a battle it shows the start view: the
// chosen battle with its map and both bases, the arrows to the other unlocked battles, one buy
// frame per ally kind, the pre-battle upgrades and the chest bar. The start button turns it into
// the play view with the battle HUD; the fall of a base ends the battle, records the progress
// and opens the result popup, which reloads the scene.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/BattleController.h"
#include "battle/chests/BattleChestsProgressBar.h"
#include "battle/controls/FrameBuyCharacter.h"
#include "battle/units/BaseUnit.h"
#include "core/screens/State.h"
#include "core/stats/ModifiableValue.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class OnlineChatPopup;
class Age;
class DailyRewardBtn;
class Timeline;
class TimedBooster;
class TimedBoosterButton;

class BattleState : public State {
public:
    // Colours of the chooser's arrows: white when it can be pressed, 150/255 grey when not.
    static constexpr float kArrowGrey = 0.5882353f;

    // Coins dropped in this battle; credited only by the result popups.
    int64_t coinsCollected = 0;
    // Gems collected in this battle; credited by the win popup.
    int64_t gemsCollected = 0;
    // Carries the coin booster's modifiers.
    ModifiableValue<int64_t> coinsCollectedModifiable;
    // The coin booster: while it runs, the battle's coins pass through the modifiers above.
    TimedBooster* timedBoosterCoinsCollected = nullptr;
    // The booster button with its small icons; not pressable during a battle.
    Ref<TimedBoosterButton> timedBoosterButton;
    int64_t expCollected = 0;
    ModifiableValue<int64_t> expCollectedModifiable;
    // The battle shown and fought: an index into the current timeline's ages.
    int32_t battleIdChoose = 0;
    // Food per second of the battle, with its modifiers (the food upgrade among them).
    ModifiableValue<float> foodProduction{0.82f};

    Ref<GameObject> startUI;
    Ref<GameObject> playUI;
    Ref<GameObject> x2SpeedButton;
    Ref<GameObject> pauseButton;
    Ref<GameObject> settingButton;
    Ref<GameObject> menuButton;
    Ref<GameObject> menuNoticeIcon;
    Ref<GameObject> coinCollectedObject;
    Ref<GameObject> previousBattleChestNotification;
    Ref<GameObject> nextBattleChestNotification;
    // Parent of the HUD.
    Ref<Transform> battleUITransform;
    // Parent of the ally frames.
    Ref<Transform> groupFrameBuyCharacterUI;
    Ref<Button> previousBattleButton;
    Ref<Button> nextBattleButton;
    Ref<Button> startButton;
    Ref<Text> battleIdText;
    // "Battle x/y": the shown battle and how many the timeline has.
    Ref<Text> battleNumberText;
    Ref<Text> coinsCollectedText;
    Ref<Text> enemyExpCollectedText;
    std::string startBattleMusic;
    std::string winBattleMusic;
    std::string loseBattleMusic;
    Ref<BattleChestsProgressBar> battleChestsProgressBar;
    // One frame per ally of the player's age (a template outside the scene).
    const FrameBuyCharacter* frameBuyCharacterTemplate = nullptr;
    Ref<Button> userInforBarBtn;
    Ref<Image> expFillCollectedImage;
    std::string noInternetNotification;
    Ref<GameObject> onlineChatBtn;
    // The world chat's panel, opened in place by the chat button.
    Ref<OnlineChatPopup> onlineChatPopup;
    // The frames made for the shown battle.
    std::vector<Ref<FrameBuyCharacter>> listFrameBuyCharacter;
    // One button per login calendar; index i belongs to the popup controller's calendar i.
    std::vector<Ref<DailyRewardBtn>> dailyRewardButtons;

    // Shows battle `battleIndex` on the start view. False (logged) when the campaign has no
    // such battle; the screen then shows no battlefield and its start button does nothing.
    bool StartGame(int battleIndex);
    // Takes the battlefield and the frames of the shown battle away.
    void Reset();
    bool SpawnMapAndBaseUnit(int battleIndex);
    void InstantiateFrameBuyCharacter();
    // The arrows: step to the previous (-1) or the next (+1) unlocked battle.
    void ChooseBattle(int amount);
    // The dot on the menu button: shown exactly when the menu has a notice.
    void UpdateMenuNoticeIcon();
    // The news, once per run of the app, and not while a tutorial shows.
    void ShowNewVersionPopup();
    void UpdateOnlineChatButton();
    // Opens the chat panel and tells the new-message preview which panel is the chat.
    void ShowChatOnlinePopup();

    // The start button. False (logged, nothing changed) when the chosen battle cannot be
    // fought: no timeline, no map or base, no army, or no enemy waves.
    bool StartBattle();
    // Fills the HUD: spawn buttons of the bought kinds, the starting food, food production.
    void ShowBattleUI();
    // Ends the battle with Win or Lose, once: a later call, or a base falling after the end,
    // changes nothing.
    void OnBattleFinish(BattleStatus battleStatus);
    // Editor shortcuts that end the battle at once, without the chest check.
    void OnWinBattle() { OnBattleFinish(BattleStatus::Win); }
    void OnLoseBattle() { OnBattleFinish(BattleStatus::Lose); }
    // Marks the chests of the shown battle collectable that the damage dealt has earned.
    void CheckBattleRewardsAttackBase();
    // The battle's coins with the coin booster, when one runs.
    int64_t GetCoinsWithBoosters() const;
    void SetExpCollectedText(int amount);
    // Tweens the experience bar to the support cards' share in 0.25 s of real time.
    void SetExpCollected();

    // Button handlers.
    void OnClickStart() { StartBattle(); }
    void OnClickPrevious() { ChooseBattle(-1); }
    void OnClickNext() { ChooseBattle(1); }
    void OnOpenPausePopup();
    void ShowX2SpeedPopup();
    // The menu, its panel moved to the menu button.
    void ShowMenuPopup();
    void ShowSettingPopup();
    void ShowRatingPopup();
    void ShowUserInforPopup();
    // The boosters popup with the booster cards.
    void ShowTimedBoosterPopup();

    // The ages of the current timeline's content; null without a campaign.
    const Timeline* CurrentTimelineContent() const;
    // Why the chosen battle cannot start, or "" when it can.
    std::string CannotStartReason() const;

    // The login calendars: refresh every calendar button; open every due calendar (unlocked,
    // today's tile waiting, not finished, no tutorial showing); open one by id from its button.
    void InitDailyRewardBtn();
    void ShowDailyReward();
    // A tutorial step: shows or hides the HUD's first spawn button.
    void ActiveSpawnUnit0ButtonTutorial(bool active);
    void ShowDailyRewardPopup(const std::string& popupId);

    BaseAlly* FieldAllyBase() const { return allyBase_.Get(); }
    BaseEnemy* FieldEnemyBase() const { return enemyBase_.Get(); }

protected:
    void OnShow() override;
    void OnHide() override;

private:
    const Age* AgeAt(int index) const;
    bool HasCollectableChest(int fromAge, int toAge) const;
    void SetArrow(Button* arrow, bool pressable);
    void OnAllyBaseDie();
    void OnEnemyBaseDie();
    void HookEnemy(Enemy* enemy);
    void OpenResultPopup(bool won);
    void ShowBaseHealthBars(bool shown);

    Ref<BaseAlly> allyBase_;
    Ref<BaseEnemy> enemyBase_;
    // The news, the speed offer and the rating prompt of a show, once the tutorials have
    // started (each is held back by a tutorial on screen).
    Routine ShowNoticesAfterTutorials();
    RoutineHandle noticesRoutine_;
    void ShowX2SpeedButton();
    // The daily missions and calendars when the screen is shown, and their listeners.
    void ShowDailyContent();
    // The calendars wait for the popups on screen (the result popup finishing its collect after
    // the reload): opened over it, they would hide it mid-way and leave it on screen.
    Routine ShowDailyRewardWhenNoPopup();
    // Opens the due calendars once no popup is on screen (one wait at a time).
    void QueueDailyReward();
    RoutineHandle dailyRewardRoutine_;
    void StopDailyContentListeners();
    bool DailyRewardDue(int index) const;

    uint64_t menuNoticeToken_ = 0;
    uint64_t receiveDailyRewardToken_ = 0;
    uint64_t showDailyRewardToken_ = 0;
    uint64_t remoteConfigToken_ = 0;
    // The battle shown when the fight started, for the keys written at its end.
    int32_t foughtBattle_ = 0;
    int32_t foughtTimeline_ = 0;
};
