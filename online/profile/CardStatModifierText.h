// A stat-bonus label: the sum of its modifiers' values as a percentage.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class Modifier;

struct CardStatModifierText {
    std::vector<Modifier*> modifier;
    Ref<Text> valueText;

    // "{0}%" of the sum, written the way the value reads ("12.5%", "0%").
    static std::string Format(float sum);
    void LoadValueText();
};
