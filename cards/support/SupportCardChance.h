// The two chance rolls of the support cards: a whole number from 0 to 99, or a float from 0
// to 100; a roll succeeds when it is at most the chance.
#pragma once

#include "engine/core/Random.h"

namespace SupportCardChance {
inline bool WholeRoll(int chance) {
    return Random::Range(0, 100) <= chance;
}
inline bool FloatRoll(float chance) {
    return Random::Range(0.0f, 100.0f) <= chance;
}
}  // namespace SupportCardChance
