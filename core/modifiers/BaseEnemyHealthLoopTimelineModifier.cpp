/*
 * Applies the shared growth formula to the timeline and the chosen battle.
 */
#include "core/modifiers/BaseEnemyHealthLoopTimelineModifier.h"

#include "core/modifiers/GameProgressReader.h"
#include "core/modifiers/LoopTimelineGrowth.h"

using namespace GameProgressReader;

float BaseEnemyHealthLoopTimelineModifier::Value() const {
    // Timeline 1 with battle 1 gives (0.36 + 2) x 100 = 236.
    return LoopTimelineGrowth::Percent(CurrentTimeline(), 0.12f, 3.0f, ChosenBattle());
}
