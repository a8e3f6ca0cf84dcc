/*
 * Turns the stored level into a value and a next price by indexing levelInfors.
 */
#include "live/events/SurvivalEventPreBattleUpgrade.h"

#include <algorithm>

const PreBattleUpgradeLevelInfor* SurvivalEventPreBattleUpgrade::CurrentLevelInfor() const {
    if (levelInfors.empty()) return nullptr;
    const int last = static_cast<int>(levelInfors.size()) - 1;
    return &levelInfors[static_cast<size_t>(std::clamp(Level(), 0, last))];
}

float SurvivalEventPreBattleUpgrade::Value() const {
    const PreBattleUpgradeLevelInfor* infor = CurrentLevelInfor();
    return infor ? infor->value : 0;
}

int64_t SurvivalEventPreBattleUpgrade::CostToUpgrade() const {
    const int next = std::max(Level(), 0) + 1;
    // With 3 entries, level 1 gives next = 2 and that entry's price, while level 2 gives next = 3,
    // past the list, and so 0. An empty list gives 0 too.
    if (next >= static_cast<int>(levelInfors.size())) return 0;
    return levelInfors[static_cast<size_t>(next)].costToUpgrade;
}

void SurvivalEventPreBattleUpgrade::OnUpgrade() {
    // Read as its value is: a level below 0 stands for the first entry.
    if (Level() < static_cast<int>(levelInfors.size()) - 1) SetLevel(std::max(Level(), 0) + 1);
}
