/*
 * Adds up the mastery nodes' current values on every call, skipping null entries.
 */
#include "core/modifiers/MasteryModifier.h"

#include "progression/mastery/MasteryNode.h"

float MasteryModifier::Value() const {
    float sum = 0;
    for (const MasteryNodeModifier* node : nodes)
        if (node) sum += node->CurrentValue();
    return sum;
}
