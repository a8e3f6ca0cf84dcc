// One step of a milestone event's reward ladder: the points it takes out of the score, what it
// pays, and whether the player has collected it in the running campaign.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/data/ItemStack.h"

struct MilestoneRewardData {
    // The campaign's name: part of the step's key.
    std::string milestoneEventName;
    // The step's reward icon on the bar.
    std::string milestoneSprite;
    // 0-based; shown plus 1.
    int32_t milestoneRewardIndex = 0;
    int64_t threshold = 0;
    std::vector<ItemStack> rewards;

    // "Milestone_Reward_" + name + "_" + index + "_Collected", 1 when collected.
    std::string CollectedKey() const;
    bool Collected() const;
    void SetCollected(bool value) const;
};
