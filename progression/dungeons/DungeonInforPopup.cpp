/*
 * Fills the popup from a Dungeon and turns its clicks into chapter changes, runs or sweeps. Init
 * is the full refresh and ends in OnChangeChapter(0), which redraws what depends on the shown
 * chapter. That chapter is kept in `chapter` and can lie below dungeon->Chapter(), the highest one
 * open. Both start buttons end in StartDungeon, which hands the choice to DungeonState and closes
 * the popup only once the run has started. The key listener lasts from Init until the popup is
 * deactivated.
 */
#include "progression/dungeons/DungeonInforPopup.h"

#include <algorithm>

#include "battle/popups/ButtonBinding.h"
#include "core/audio/AudioController.h"
#include "core/data/DataController.h"
#include "core/popups/PopupController.h"
#include "core/screens/GameStateController.h"
#include "core/ui/RewardObject.h"
#include "core/ui/UIController.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "online/ads/AdsController.h"
#include "online/analytics/TovraController.h"
#include "progression/dungeons/Dungeon.h"
#include "progression/dungeons/DungeonChapterInfor.h"
#include "progression/dungeons/DungeonKey.h"
#include "progression/dungeons/DungeonState.h"
#include "progression/dungeons/DungeonTypeUI.h"
#include "progression/dungeons/SkipDungeonPopup.h"

namespace {
DungeonState* Screen() {
    GameStateController* states = GameStateController::Instance();
    return states ? states->dungeonState.Get() : nullptr;
}
}  // namespace

void DungeonInforPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(startWithKeyButton, this, &DungeonInforPopup::StartDungeonWithKey);
    if (ButtonStatus* ads = startWithAdsButton.Get())
        BindClick(ads->button, this, &DungeonInforPopup::StartDungeonWithAds);
    if (SkipDungeonButton* skip = skipButton.Get())
        if (ButtonStatus* status = skip->buttonStatus.Get())
            BindClick(status->button, this, &DungeonInforPopup::OpenSkipDungeonPopup);
    // The handlers hold a Ref and look the popup up when clicked, so a click that arrives after
    // the popup is gone does nothing.
    Ref<DungeonInforPopup> self(this);
    if (Button* b = nextChapterButton.Get())
        b->onClick.Add([self] {
            if (DungeonInforPopup* live = self.Get()) live->OnChangeChapter(1);
        });
    if (Button* b = previousChapterButton.Get())
        b->onClick.Add([self] {
            if (DungeonInforPopup* live = self.Get()) live->OnChangeChapter(-1);
        });
}

void DungeonInforPopup::OnOpen(std::function<void()> complete) {
    // The base class runs first. When OnOpen comes before the first Init, `dungeon` is still null
    // and the refresh is left to that Init.
    BigPopup::OnOpen(std::move(complete));
    // Shown again when a popup above it closes (hidden meanwhile or not): read anew.
    if (dungeon) Init(dungeon);
}

void DungeonInforPopup::OnDeactivated() {
    BigPopup::OnDeactivated();
    StopListening();
}

void DungeonInforPopup::StopListening() {
    // Uses the saved event name, not the current dungeon's, because Init may be about to switch
    // dungeons. Token 0 means nothing is registered, so repeated calls are harmless.
    if (keyToken_) EventBus::StopListening(keyEvent_, keyToken_);
    keyToken_ = 0;
}

void DungeonInforPopup::Init(Dungeon* value) {
    // Init runs on every reopening; without this the popup would gather one listener per call and
    // lose the tokens of the older ones.
    StopListening();
    dungeon = value;
    if (!dungeon) return;
    // Goes back to the highest open chapter, so a lower one picked with the arrows is forgotten on
    // each refresh.
    chapter = dungeon->Chapter();
    if (Text* t = titleText.Get()) t->SetTerm(dungeon->nameLocalizedString);
    if (Image* i = backgroundImage.Get()) i->SetSprite(dungeon->backgroundInforSprite);
    UpdateKeyAmountUI();
    if (dungeon->key) {
        keyEvent_ = dungeon->key->KeyChangeEvent();
        Ref<DungeonInforPopup> self(this);
        keyToken_ = EventBus::StartListening(keyEvent_, [self] {
            if (DungeonInforPopup* live = self.Get()) live->UpdateKeyAmountUI();
        });
        if (Image* i = keyIconImage.Get()) i->SetSprite(dungeon->key->iconSprite);
    }
    if (SkipDungeonButton* skip = skipButton.Get()) skip->Init(dungeon, chapter);
    // Quantity() refills a due key stock before it answers, so the first opening after the daily
    // reset already offers the key button. Exactly one of the two start buttons is shown.
    const bool hasKey = dungeon->key && dungeon->key->Quantity() > 0;
    if (Button* b = startWithKeyButton.Get()) b->GetGameObject()->SetActive(hasKey);
    if (ButtonStatus* ads = startWithAdsButton.Get()) {
        ads->GetGameObject()->SetActive(!hasKey);
        if (!hasKey) {
            // The ad entries refill only here, so they stay as they were while keys are left.
            if (DataController::IsDailyResetDue(dungeon->TimeResetAds())) {
                dungeon->SetNumberOfEnterAds(maxNumberOfEnter);
                dungeon->SetTimeResetAds(DataController::NextDailyReset());
            }
            // With a maximum of 2 and one ad run started, the label reads "1/2" and the button
            // stays enabled; at "0/2" it is disabled. A stored count above the maximum disables it
            // too.
            const int left = dungeon->NumberOfEnterAds();
            if (Text* t = numberAdsText.Get())
                t->SetText(std::to_string(left) + "/" + std::to_string(maxNumberOfEnter));
            ads->Init(left > 0 && left <= maxNumberOfEnter);
        }
    }
    if (Text* t = chapterIndexText.Get()) t->SetText(std::to_string(dungeon->Chapter() + 1));
    OnChangeChapter(0);
}

void DungeonInforPopup::SetArrow(Button* arrow, bool pressable) {
    if (!arrow) return;
    arrow->interactable = pressable;
    if (auto* image = arrow->GetGameObject()->GetComponent<Image>())
        image->color = pressable ? Color{1, 1, 1, 1} : Color{kArrowGrey, kArrowGrey, kArrowGrey, 1};
}

void DungeonInforPopup::OnChangeChapter(int step) {
    if (!dungeon) return;
    // The size is cast to int before subtracting, so an empty list gives max(0, -1) = 0 and clamp
    // keeps a valid range.
    const int last = std::max(0, static_cast<int>(dungeon->chaptersInfor.size()) - 1);
    chapter = std::clamp(chapter + step, 0, last);
    // The clamp allows any existing chapter; the limit to open ones comes from this arrow alone.
    // With 10 chapters and dungeon->Chapter() at 3, index 3 can be shown (as "4") but the next
    // arrow is off there.
    SetArrow(nextChapterButton.Get(), chapter < dungeon->Chapter());
    SetArrow(previousChapterButton.Get(), chapter > 0);
    if (Text* t = chapterIndexText.Get()) t->SetText(std::to_string(chapter + 1));
    if (SkipDungeonButton* skip = skipButton.Get()) skip->Init(dungeon, chapter);
    InitRewards();
}

void DungeonInforPopup::InitRewards() {
    for (const Ref<RewardObject>& r : rewardObjects)
        if (RewardObject* o = r.Get()) Destroy(o->GetGameObject());
    // Cleared before the early return, so a chapter without data shows an empty row and not the
    // rewards of the one before.
    rewardObjects.clear();
    DungeonChapterInfor* info = dungeon ? dungeon->ChapterAt(chapter) : nullptr;
    if (!info || !rewardObjectTemplate) return;
    GameObject* parent =
        rewardsTransformParent ? rewardsTransformParent->GetGameObject() : GetGameObject();
    for (const ItemStack& reward : info->rewards) {
        RewardObject* o = Instantiate(rewardObjectTemplate, parent);
        if (!o) continue;
        o->Init(reward, false, 0);
        rewardObjects.emplace_back(o);
    }
}

void DungeonInforPopup::UpdateKeyAmountUI() {
    UpdateDungeonKeyLabel(keyAmountText.Get(), dungeon);
}

bool DungeonInforPopup::StartDungeon() {
    DungeonState* screen = Screen();
    DungeonChapterInfor* info = dungeon ? dungeon->ChapterAt(chapter) : nullptr;
    // Nothing has been changed yet at this point, so a failed start leaves the popup open for
    // another choice.
    if (!screen || !info) return false;
    // A chapter that could never end is refused here, before anything is paid or logged.
    if (std::string reason = info->CannotStartReason(); !reason.empty()) {
        Log::Error("dungeon {} chapter {} cannot start: {}", dungeon->id, chapter, reason);
        return false;
    }
    // The screen reads its chapter from these fields, so they are set before its StartDungeon() is
    // called.
    screen->dungeonChapterInfor = info;
    screen->chapter = chapter;
    screen->dungeonIndex = dungeon->id;
    if (TovraController* tovra = TOVRA_CONTROLLER())
        tovra->DungeonLevelLog(dungeon->id, chapter, LevelTrackingStatus::start);
    if (!screen->StartDungeon()) return false;
    if (AudioController* audio = AUDIO()) audio->PlayMusic(dungeon->backgroundMusic);
    Close();
    return true;
}

void DungeonInforPopup::StartDungeonWithKey() {
    // A second tap while the popup is closing must not start another run. The key itself is not
    // taken here.
    if (isClosing) return;
    StartDungeon();
}

void DungeonInforPopup::StartDungeonWithAds() {
    if (isClosing || !dungeon) return;
    AdsController* ads = ADS();
    Ref<DungeonInforPopup> self(this);
    // Runs when the ad reports back, perhaps much later, so popup and dungeon are checked again.
    // The dungeon pointer is copied first because a successful StartDungeon closes the popup.
    // Without an ads controller the same steps run at once.
    auto enter = [self] {
        DungeonInforPopup* live = self.Get();
        if (!live || !live->dungeon) return;
        Dungeon* d = live->dungeon;
        // The entry is used only when the run really starts.
        if (live->StartDungeon()) d->SetNumberOfEnterAds(d->NumberOfEnterAds() - 1);
    };
    if (ads)
        ads->ShowRewardedAd({}, enter, "start_dungeon");
    else
        enter();
}

void DungeonInforPopup::OpenSkipDungeonPopup() {
    if (isClosing || !dungeon) return;
    if (SkipDungeonButton::CanSkip(dungeon, chapter)) {
        PopupController* popups = POPUP();
        if (!popups) return;
        if (SkipDungeonPopup* popup = popups->ShowPopup(popups->skipDungeonPopup))
            popup->Init(dungeon, chapter);
        return;
    }
    // Two reasons can block a sweep: while the feature is locked its unlock condition explains
    // itself; once unlocked, or with no condition set, the notification bar shows the button's own
    // sweep requirement.
    SkipDungeonButton* skip = skipButton.Get();
    UnlockCondition* condition = skip ? skip->unlockCondition : nullptr;
    if (!condition || condition->Unlocked()) {
        if (skip) UIC()->ShowNotificationBar(skip->skipConditionLocalizedString);
    } else {
        condition->ShowNotification();
    }
}
