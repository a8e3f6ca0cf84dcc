// A modifier that adds a timed booster's bonus while the booster runs, and nothing otherwise.
#pragma once

#include <vector>

#include "core/stats/Modifier.h"

class TimedBooster;

class TimedBoosterStatModifier : public Modifier {
public:
    using Modifier::Modifier;

    TimedBooster* timedBooster = nullptr;
    // The bonus per booster level.
    std::vector<float> modifierValues;

    // The entry at the booster's level while it is active, else 0 (the list is not read).
    float Value() const override;
    bool IsTimedBoosterModifier() const override { return true; }
    // The bonus at the booster's level whether or not it runs (what its card offers).
    float ValueAtLevel() const;
};
