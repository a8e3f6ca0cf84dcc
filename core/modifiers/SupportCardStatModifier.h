// A modifier that adds a picked support card's bonus, with a chance drawn anew at every
// evaluation: each recalculation of a stat that lists it decides again.
#pragma once

#include <cstdint>

#include "core/stats/Modifier.h"

class SupportCard;

class SupportCardStatModifier : public Modifier {
public:
    using Modifier::Modifier;

    // The card that must be picked in the running battle.
    const SupportCard* supportCard = nullptr;
    // What the modifier contributes when it applies.
    float modifierValue = 0;
    // Chance in percent: applies when a whole number drawn from 0 to 99 is at most this.
    int32_t percent = 0;

    // `modifierValue` when the card is active and the draw succeeds, else 0 (no draw when the
    // card is not active).
    float Value() const override;
};
