/*
 * Stores a step's collected mark under a key of campaign name and index, so copies of one step
 * share the same mark.
 */
#include "live/events/MilestoneRewardData.h"

#include "core/data/StoredValues.h"

std::string MilestoneRewardData::CollectedKey() const {
    return "Milestone_Reward_" + milestoneEventName + "_" + std::to_string(milestoneRewardIndex) +
           "_Collected";
}

bool MilestoneRewardData::Collected() const {
    return StoredValues::GetIntBool(CollectedKey(), false);
}

void MilestoneRewardData::SetCollected(bool value) const {
    StoredValues::SetIntBool(CollectedKey(), value);
}
