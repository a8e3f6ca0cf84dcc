// A pre-battle upgrade of the survival event, paid in the event's coins: its value and the
// price of its next level come from a list with one entry per level.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/upgrades/PreBattleUpgrade.h"

struct PreBattleUpgradeLevelInfor {
    float value = 0;
    int64_t costToUpgrade = 0;
};

class SurvivalEventPreBattleUpgrade : public PreBattleUpgrade {
public:
    std::vector<PreBattleUpgradeLevelInfor> levelInfors;

    // The value of the stored level; a stored level past the list (content shortened since)
    // reads the last entry, one below 0 the first.
    float Value() const override;
    // The next entry's price; 0 at the last entry.
    int64_t CostToUpgrade() const override;
    // One level up while below the last entry.
    void OnUpgrade() override;

    // The entry the stored level reads, or null for an empty list.
    const PreBattleUpgradeLevelInfor* CurrentLevelInfor() const;
};
