/*
 * Applies the shared growth formula to the timeline and the age index.
 */
#include "core/modifiers/AllyPriceLoopTimelineModifier.h"

#include "core/modifiers/GameProgressReader.h"
#include "core/modifiers/LoopTimelineGrowth.h"

using namespace GameProgressReader;

float AllyPriceLoopTimelineModifier::Value() const {
    // Timeline 1 at age index 1 gives (0.32 + 7) x 100 = 732.
    return LoopTimelineGrowth::Percent(CurrentTimeline(), 0.04f, 8.0f, CurrentAgeIndex());
}
