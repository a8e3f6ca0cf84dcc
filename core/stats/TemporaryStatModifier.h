// One timed change of a stat (a buff, a debuff, extra health): its share of the stat's maximum
// and what is left of it. Its owner counts timeLeft down and removes it; the stat never does.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "core/stats/Modifier.h"

class TemporaryStatModifier {
public:
    TemporaryStatModifier(bool retainCurrentValue, std::string id, float baseValue, float duration,
                          ModifierType modifierType, int32_t maxStack = 1)
        : retainCurrentValue(retainCurrentValue),
          id(std::move(id)),
          baseValue(baseValue),
          currentValue(baseValue),
          duration(duration),
          timeLeft(duration),
          modifierType(modifierType),
          maxStack(maxStack) {}

    // When removed, what is left of the share stays as the stat's own value.
    bool retainCurrentValue = false;
    // The effect's identity, such as "Skill_Card_Freeze".
    std::string id;
    // The share of the maximum: the target minus the stat's calculated base when added.
    float baseValue = 0;
    // What is left of the share; damage consumes it.
    float currentValue = 0;
    float duration = 0;
    float timeLeft = 0;
    ModifierType modifierType = ModifierType::Flat;
    int32_t maxStack = 1;
};
