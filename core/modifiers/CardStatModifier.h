// A modifier that adds what the opened stat cards give: each card's value at its level.
#pragma once

#include <string>
#include <vector>

#include "core/stats/Modifier.h"

class StatCard;

// One stat card that feeds a modifier, with its number for each card level.
struct CardUpgradeValues {
    const StatCard* card = nullptr;
    std::vector<float> values;
};

class CardStatModifier : public Modifier {
public:
    using Modifier::Modifier;

    // Unit text shown after the numbers (such as a percent sign).
    std::string typeModifierString;
    std::vector<CardUpgradeValues> cardUpgradeValues;

    // The sum over the opened cards of the value at each card's level; a card not yet opened
    // adds nothing, whatever its level, and a level outside its list adds nothing.
    float Value() const override;
};
