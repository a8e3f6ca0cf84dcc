/*
 * Sums card values, looked up by card level, afresh on every call.
 */
#include "core/modifiers/CardStatModifier.h"

#include "progression/cards/StatCard.h"

float CardStatModifier::Value() const {
    float sum = 0;
    for (const CardUpgradeValues& entry : cardUpgradeValues) {
        if (!entry.card || !entry.card->Opened()) continue;
        const int32_t level = entry.card->Level();
        // The level is a zero-based index: with values {5, 8}, level 1 adds 8 and level 2 adds
        // nothing.
        if (level < 0 || level >= static_cast<int32_t>(entry.values.size())) continue;
        sum += entry.values[static_cast<size_t>(level)];
    }
    return sum;
}
