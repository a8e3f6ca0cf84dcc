// The milestone events from content/live/milestone_events.json: each event's id, the id of its
// unlock condition, its x2 points booster and its ladder of steps.
#pragma once

#include <string>
#include <vector>

#include "live/events/MilestoneRewardData.h"

struct MilestoneEventSpec {
    std::string id;
    std::string unlockCondition;
    // The booster (by card name) that doubles a battle's points.
    std::string x2EventPointsBooster;
    std::vector<MilestoneRewardData> steps;
};

class MilestoneEventContent {
public:
    static constexpr const char* kFile = "live/milestone_events.json";

    // False (logged, naming the file) when the file is not {"milestoneEvents": [...]}, an event
    // has no id, or a step has an unknown reward item or a threshold below 1.
    static bool Load();
    static const std::vector<MilestoneEventSpec>& Events();
    static void Clear();
};
