/*
 * Fills the dungeon list and decides when a chapter can be swept. MainDungeonTypeUI clones one
 * tile per dungeon and reveals their backgrounds in turn; each tile draws its dungeon and listens
 * for key changes to refresh its label. A click on an open tile records the dungeon on
 * DungeonState and opens the chapter popup. SkipDungeonButton::CanSkip holds the sweep rule, apart
 * from the button's own unlock condition.
 */
#include "progression/dungeons/DungeonTypeUI.h"

#include "battle/popups/ButtonBinding.h"
#include "core/popups/PopupController.h"
#include "core/screens/GameStateController.h"
#include "core/ui/RewardObject.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "progression/dungeons/Dungeon.h"
#include "progression/dungeons/DungeonChapterInfor.h"
#include "progression/dungeons/DungeonInforPopup.h"
#include "progression/dungeons/DungeonKey.h"
#include "progression/dungeons/DungeonState.h"

// With no keys and a daily amount of 2 this shows "0/2" in red. A dungeon without a key leaves the
// text as it was.
void UpdateDungeonKeyLabel(Text* text, const Dungeon* dungeon) {
    if (!text || !dungeon || !dungeon->key) return;
    const int64_t quantity = dungeon->key->Quantity();
    text->SetText(std::to_string(quantity) + "/" +
                  std::to_string(dungeon->key->dailyAmount.GetCalculatedValue()));
    text->color = quantity < 1 ? Color{1, 38.0f / 255, 38.0f / 255, 1} : Color{1, 1, 1, 1};
}

// Uses the stored event name, not the current dungeon's, so it still ends the right subscription
// when the tile changes dungeon. Token 0 means not listening, which makes repeated calls harmless.
void DungeonTypeUI::StopListening() {
    if (keyToken_) EventBus::StopListening(keyEvent_, keyToken_);
    keyToken_ = 0;
}

void DungeonTypeUI::OnCreated() {
    CoreBehaviour::OnCreated();
    BindClick(openButton, this, &DungeonTypeUI::OpenDungeonInforPopup);
}

// A hidden tile stops following its key; only Init subscribes again.
void DungeonTypeUI::OnDeactivated() {
    CoreBehaviour::OnDeactivated();
    StopListening();
}

void DungeonTypeUI::Init(Dungeon* value) {
    // Must come before keyEvent_ and keyToken_ are overwritten, or the old subscription could no
    // longer be ended.
    StopListening();
    dungeon = value;
    if (!dungeon) return;
    const bool open = dungeon->Unlocked();
    if (GameObject* o = dungeonLock.Get()) o->SetActive(!open);
    if (GameObject* o = dungeonOpen.Get()) o->SetActive(open);
    if (Text* t = dungeonNameText.Get()) t->SetTerm(dungeon->nameLocalizedString);
    if (Text* t = timelineOpenText.Get(); t && dungeon->unlockCondition)
        if (auto info = dungeon->unlockCondition->NotificationLocalizedTextInfor())
            Utilities::SetLocalizedText(t, *info);
    InitRewards();
    // Chapters count from 0 but are shown from 1, so index 4 reads "5".
    if (Text* t = difficultyAmountText.Get()) t->SetText(std::to_string(dungeon->Chapter() + 1));
    UpdateKeyAmountUI();
    if (dungeon->key) {
        keyEvent_ = dungeon->key->KeyChangeEvent();
        Ref<DungeonTypeUI> self(this);
        keyToken_ = EventBus::StartListening(keyEvent_, [self] {
            if (DungeonTypeUI* live = self.Get()) live->UpdateKeyAmountUI();
        });
        if (Image* icon = keyIconImage.Get()) icon->SetSprite(dungeon->key->iconSprite);
    }
    if (Image* background = backgroundImage.Get()) background->SetSprite(dungeon->backgroundSprite);
}

void DungeonTypeUI::InitRewards() {
    // Old icons go first, so calling this again does not pile up a second set.
    for (const Ref<RewardObject>& r : rewardObjects)
        if (RewardObject* o = r.Get()) Destroy(o->GetGameObject());
    rewardObjects.clear();
    if (!dungeon || !rewardObjectTemplate) return;
    DungeonChapterInfor* chapter = dungeon->ChapterAt(dungeon->Chapter());
    if (!chapter) return;
    GameObject* parent =
        rewardsTransformParent ? rewardsTransformParent->GetGameObject() : GetGameObject();
    for (const ItemStack& reward : chapter->rewards) {
        RewardObject* o = Instantiate(rewardObjectTemplate, parent);
        if (!o) continue;
        o->Init(reward, false, 0);
        rewardObjects.emplace_back(o);
    }
}

void DungeonTypeUI::UpdateKeyAmountUI() {
    UpdateDungeonKeyLabel(keyAmountText.Get(), dungeon);
}

void DungeonTypeUI::OpenDungeonInforPopup() {
    if (!dungeon || !dungeon->Unlocked()) return;
    // The run later finds its dungeon through this id, so it is set before the chapter popup can
    // open.
    if (GameStateController* states = GameStateController::Instance())
        if (DungeonState* screen = states->dungeonState.Get()) screen->dungeonIndex = dungeon->id;
    PopupController* popups = POPUP();
    if (!popups) return;
    if (DungeonInforPopup* popup = popups->ShowPopup(popups->dungeonInforPopup))
        popup->Init(dungeon);
}

void MainDungeonTypeUI::Init(const DungeonTypeUI* tileTemplate) {
    Reset();
    if (!tileTemplate) return;
    GameObject* parent =
        dungeonUIGroupTransform ? dungeonUIGroupTransform->GetGameObject() : GetGameObject();
    for (Dungeon* dungeon : dungeons) {
        DungeonTypeUI* tile = Instantiate(tileTemplate, parent);
        if (!tile) continue;
        tile->GetGameObject()->SetName("Dungeon" + std::to_string(dungeon ? dungeon->id : 0));
        tile->Init(dungeon);
        dungeonTypeUis.emplace_back(tile);
    }
    // Backgrounds start switched off; RevealTiles turns them on one by one.
    for (const Ref<DungeonTypeUI>& tile : dungeonTypeUis)
        if (DungeonTypeUI* t = tile.Get())
            if (Image* background = t->backgroundImage.Get()) background->SetEnabled(false);
    // The screen fills its groups as it is shown, before the groups themselves are active:
    // the tiles then appear once the group is.
    revealPending_ = !IsActiveAndEnabled();
    if (!revealPending_) StartRoutine(RevealTiles());
}

void MainDungeonTypeUI::OnActivated() {
    CoreBehaviour::OnActivated();
    if (!revealPending_) return;
    // Cleared before the routine starts, so hiding and showing the group again does not replay the
    // reveal.
    revealPending_ = false;
    StartRoutine(RevealTiles());
}

// The first tile appears at once and each later one 0.06 s after the last, so the fourth comes at
// about 0.18 s.
Routine MainDungeonTypeUI::RevealTiles() {
    for (size_t i = 0; i < dungeonTypeUis.size(); ++i) {
        if (i > 0) co_await WaitForSecondsRealtime(0.06);
        // Reset may have emptied the list during the wait, so the index is checked again before
        // use.
        if (i >= dungeonTypeUis.size()) co_return;
        if (DungeonTypeUI* t = dungeonTypeUis[i].Get())
            if (Image* background = t->backgroundImage.Get()) background->SetEnabled(true);
    }
}

void MainDungeonTypeUI::Reset() {
    for (const Ref<DungeonTypeUI>& tile : dungeonTypeUis)
        if (DungeonTypeUI* t = tile.Get()) Destroy(t->GetGameObject());
    dungeonTypeUis.clear();
}

// Needs both a way to pay and an earlier win. With no key, one ad entry left and the chapter
// completed it is true; with three keys and a chapter never won it is false. SkipDungeonPopup asks
// again just before granting.
bool SkipDungeonButton::CanSkip(const Dungeon* dungeon, int chapterIndex) {
    if (!dungeon) return false;
    const DungeonChapterInfor* chapter = dungeon->ChapterAt(chapterIndex);
    const bool paid =
        (dungeon->key && dungeon->key->Quantity() > 0) || dungeon->NumberOfEnterAds() > 0;
    return paid && chapter && chapter->Completed();
}

void SkipDungeonButton::Init(Dungeon* dungeon, int chapterIndex) {
    // A button without an unlock condition counts as open.
    const bool open = !unlockCondition || unlockCondition->Unlocked();
    GetGameObject()->SetActive(open);
    if (ButtonStatus* status = buttonStatus.Get()) status->Init(CanSkip(dungeon, chapterIndex));
}
