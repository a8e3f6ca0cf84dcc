// One watched group of modifiers for the stat-change bars: its sum at the last check, and
// what its bar shows.
#pragma once

#include <string>

#include "core/stats/Modifier.h"

struct ModifierValueChange {
    // The group's sum at the last check.
    float oldValue = 0;
    // Unit text shown after the numbers (such as a percent sign).
    std::string typeModifierString;
    std::string statIconSprite;
    // Carried with the group; the bar does not show it.
    std::string statDescriptionLocalizedString;
    ModifierList modifiers;

    // The sum of the group's modifiers now.
    float Sum() const {
        float sum = 0;
        for (const Modifier* modifier : modifiers)
            if (modifier) sum += modifier->Value();
        return sum;
    }
};
