/*
 * Looks up a booster's bonus by its level.
 */
#include "core/modifiers/TimedBoosterStatModifier.h"

#include "progression/boosters/TimedBooster.h"

float TimedBoosterStatModifier::ValueAtLevel() const {
    if (!timedBooster) return 0;
    const int level = timedBooster->Level();
    // With three entries, levels 0 to 2 are read and level 3 gives 0.
    if (level < 0 || level >= static_cast<int>(modifierValues.size())) return 0;
    return modifierValues[static_cast<size_t>(level)];
}

float TimedBoosterStatModifier::Value() const {
    if (!timedBooster || !timedBooster->IsActive()) return 0;
    return ValueAtLevel();
}
