// A stat bonus of the survival run: a modifier whose value steps through its list as the run's
// stat option is picked, and is nothing before the first pick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/stats/Modifier.h"
#include "live/events/LevelEntry.h"

class SurvivalStatModifier : public Modifier {
public:
    using Modifier::Modifier;

    std::string id;
    // -1 until the stat option is first picked.
    int32_t level = -1;
    // Written after the number on the option's card (such as "%").
    std::string typeModifierString;
    std::string effectIconSprite;
    std::string statDescriptionLocalizedString;
    // The value at each level.
    std::vector<float> upgradeValues;

    // The entry of the current level; 0 while untaken (or past the list).
    float Value() const override { return At(level); }
    // The entry of the next level; 0 when there is none.
    float NextValue() const { return At(level + 1); }

private:
    float At(int32_t index) const {
        const float* value = LevelEntry(upgradeValues, index);
        return value ? *value : 0;
    }
};
