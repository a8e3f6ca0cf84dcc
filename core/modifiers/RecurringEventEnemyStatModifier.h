// Raises the recurring event's enemies with every timeline passed.
#pragma once

#include "core/stats/Modifier.h"

class RecurringEventEnemyStatModifier : public Modifier {
public:
    using Modifier::Modifier;

    // A percentage computed from the stored progress each time it is asked for.
    float Value() const override;
};
