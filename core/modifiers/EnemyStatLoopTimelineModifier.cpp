/*
 * Computes a percentage that grows with the square of the timeline at first and linearly later.
 */
#include "core/modifiers/EnemyStatLoopTimelineModifier.h"

#include <algorithm>

#include "core/modifiers/GameProgressReader.h"

using namespace GameProgressReader;

float EnemyStatLoopTimelineModifier::Value() const {
    const int t = CurrentTimeline();
    // The factor reaches its cap of 500 at timeline 250. Timeline 3 gives 300 + 6 x 2 = 312.
    const float clamped = static_cast<float>(std::clamp(2 * t, 0, 500));
    return static_cast<float>(t) * 100.0f + clamped * static_cast<float>(t - 1);
}
