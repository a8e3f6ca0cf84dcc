/*
 * Applies the shared growth formula to the timeline and the age index.
 */
#include "core/modifiers/EvolutionCostLoopTimelineModifier.h"

#include "core/modifiers/GameProgressReader.h"
#include "core/modifiers/LoopTimelineGrowth.h"

using namespace GameProgressReader;

float EvolutionCostLoopTimelineModifier::Value() const {
    // Timeline 1 at age index 1 gives (0.96 + 7) x 100 = 796.
    return LoopTimelineGrowth::Percent(CurrentTimeline(), 0.12f, 8.0f, CurrentAgeIndex());
}
