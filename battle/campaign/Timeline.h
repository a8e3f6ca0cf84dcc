// The campaign: timelines of ages; an age is one army level and one battle.
#pragma once

#include <string>
#include <vector>

#include "core/data/ItemStack.h"

class BattleChest;

class Age {
public:
    int timelineId = 0;
    // The age's position in its timeline's list.
    int id = 0;
    ItemStack costToEvolve;
    std::vector<ItemStack> rewards;
    std::vector<BattleChest*> battleChests;
    std::string ageNameLocalizedString;
    std::string ageInformationLocalizedString;
    std::string icon;
};

class Timeline {
public:
    int id = 0;
    int costToEvolve = 0;
    std::string timelineName;
    std::vector<Age*> ages;

    // "Timeline_" + id + "_UnLocked": 1 is unlocked; absent reads unlocked for id 0 only.
    bool Unlocked() const;
    void SetUnlocked(bool value);
};
