// The win popup of a dungeon run: the chapter's rewards are shown and granted 0.583 s after it
// opens, its buttons unlock after 2 s, and collecting reloads the game.
#pragma once

#include <cstdint>
#include <vector>

#include "core/data/ItemStack.h"
#include "core/popups/BigPopup.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"

class RewardObject;

class DungeonWinPopup : public BigPopup {
public:
    static constexpr double kGrantDelay = 0.583;
    static constexpr double kUnlockDelay = 2.0;

    const RewardObject* rewardObjectTemplate = nullptr;
    Ref<Transform> rewardsTransformParent;
    Ref<Button> collectButton;
    // Locked during the reward animation.
    std::vector<Ref<Button>> buttons;
    std::vector<Ref<RewardObject>> rewardObjects;
    std::vector<ItemStack> rewards;

    void Init(int32_t dungeonId, int32_t dungeonChapter);
    void OnCollect();
    bool Granted() const { return granted_; }

protected:
    void OnCreated() override;

private:
    Routine GrantRewards();
    bool granted_ = false;
    bool collected_ = false;
};
