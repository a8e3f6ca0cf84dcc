/*
 * Shows the won chapter's rewards, grants them after a short delay and reloads the game on
 * collect. Init locks the buttons, rebuilds the icons and starts GrantRewards, which adds the
 * items and then unlocks the buttons. The flags granted_ and collected_ are never cleared, so one
 * popup object grants and collects once.
 */
#include "progression/dungeons/DungeonWinPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/ui/RewardObject.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "progression/dungeons/Dungeon.h"
#include "progression/dungeons/DungeonChapterInfor.h"
#include "progression/items/Item.h"

void ReloadGameScene();

void DungeonWinPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(collectButton, this, &DungeonWinPopup::OnCollect);
}

void DungeonWinPopup::Init(int32_t dungeonId, int32_t dungeonChapter) {
    for (const Ref<Button>& b : buttons)
        if (Button* button = b.Get()) button->interactable = false;
    for (const Ref<RewardObject>& r : rewardObjects)
        if (RewardObject* o = r.Get()) Destroy(o->GetGameObject());
    rewardObjects.clear();
    // Also clears children that rewardObjects does not track, so the parent holds only this run's
    // icons.
    if (Transform* parent = rewardsTransformParent.Get())
        for (GameObject* child : parent->GetGameObject()->Children()) Destroy(child);
    rewards.clear();
    DataController* data = DATA();
    // An unknown dungeon or chapter leaves the list empty: the popup still opens and unlocks, but
    // grants nothing.
    if (data && dungeonId >= 0 && static_cast<size_t>(dungeonId) < data->dungeons.size())
        if (DungeonChapterInfor* chapter = data->dungeons[dungeonId]->ChapterAt(dungeonChapter))
            rewards = chapter->rewards;
    GameObject* parent =
        rewardsTransformParent ? rewardsTransformParent->GetGameObject() : GetGameObject();
    if (rewardObjectTemplate)
        for (const ItemStack& reward : rewards) {
            RewardObject* o = Instantiate(rewardObjectTemplate, parent);
            if (!o) continue;
            o->Init(reward, true, 0);
            rewardObjects.emplace_back(o);
        }
    StartRoutine(GrantRewards());
}

Routine DungeonWinPopup::GrantRewards() {
    co_await WaitForSecondsRealtime(kGrantDelay);
    // The flag is set before the items are added, so a second Init on this popup shows its rewards
    // without granting them again.
    if (!granted_) {
        granted_ = true;
        for (size_t i = 0; i < rewards.size(); ++i) {
            const ItemStack& reward = rewards[i];
            if (!reward.item) continue;
            // The icon's transform is passed along with the reward; without an icon the item is
            // still added.
            RewardObject* icon = i < rewardObjects.size() ? rewardObjects[i].Get() : nullptr;
            reward.item->Add(reward.CalculatedAmount(), icon ? icon->GetTransform() : nullptr,
                             nullptr, {}, "dungeon_win");
        }
    }
    // Waits only for the rest of the time, 2.0 - 0.583 = 1.417 s, so the buttons unlock about 2 s
    // after Init.
    co_await WaitForSecondsRealtime(kUnlockDelay - kGrantDelay);
    for (const Ref<Button>& b : buttons)
        if (Button* button = b.Get()) button->interactable = true;
}

void DungeonWinPopup::OnCollect() {
    if (isClosing || collected_) return;
    // Stops a second click from loading the scene twice.
    collected_ = true;
    Close();
    if (SceneTransitionController* transition = SCENE_TRANSITION())
        transition->LoadScene("Game");
    else
        SceneManager::LoadScene("Game");
}
