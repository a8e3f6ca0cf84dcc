// Raises the enemy base's health with every timeline passed and with the battle chosen.
#pragma once

#include "core/stats/Modifier.h"

class BaseEnemyHealthLoopTimelineModifier : public Modifier {
public:
    using Modifier::Modifier;

    // A percentage computed from the stored progress each time it is asked for.
    float Value() const override;
};
