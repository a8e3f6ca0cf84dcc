// The modifier formula shared by attributes (single precision) and plain values (double
// precision).
#pragma once

#include "core/stats/Modifier.h"

namespace stats_detail {

// Runs the list over `base` in the precision of F: flat entries move the running value,
// percent-add entries add a share of the running value, percent-multiply entries multiply
// everything accumulated before them. Unclamped.
template <class F>
F ApplyModifiers(F base, const ModifierList& modifiers, bool skipTimedBoosters = false) {
    F running = base;
    if (modifiers.empty()) return running;
    F sum = 0;
    for (const Modifier* modifier : modifiers) {
        if (!modifier) continue;
        if (skipTimedBoosters && modifier->IsTimedBoosterModifier()) continue;
        const F v = static_cast<F>(modifier->Value());
        switch (modifier->modifierType) {
            case ModifierType::Flat:
                running = running + v;
                break;
            case ModifierType::PercentAdd:
                sum = sum + running * v / static_cast<F>(100);
                break;
            case ModifierType::PercentMult:
                sum = sum + (sum + running) * v / static_cast<F>(100);
                break;
            default:
                // An unknown type contributes nothing.
                break;
        }
    }
    return sum + running;
}

// Below the minimum gives the minimum, else above the maximum gives the maximum.
inline float Clamp(float value, float minValue, float maxValue) {
    if (value < minValue) return minValue;
    if (value > maxValue) return maxValue;
    return value;
}

}  // namespace stats_detail
