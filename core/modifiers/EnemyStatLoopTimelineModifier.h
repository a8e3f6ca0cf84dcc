// Raises the enemies' stats with every timeline passed, faster the further the player goes.
#pragma once

#include "core/stats/Modifier.h"

class EnemyStatLoopTimelineModifier : public Modifier {
public:
    using Modifier::Modifier;

    // A percentage computed from the stored progress each time it is asked for.
    float Value() const override;
};
