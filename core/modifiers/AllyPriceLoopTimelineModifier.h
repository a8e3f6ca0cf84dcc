// Raises an ally's price with every timeline passed and every age reached.
#pragma once

#include "core/stats/Modifier.h"

class AllyPriceLoopTimelineModifier : public Modifier {
public:
    using Modifier::Modifier;

    // A percentage computed from the stored progress each time it is asked for.
    float Value() const override;
};
