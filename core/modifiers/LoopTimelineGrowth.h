// The growth the loop-timeline modifiers share: a timeline term and a power term, as a percent.
#pragma once

#include <cmath>

namespace LoopTimelineGrowth {
// ((T != 0 ? T x perTimeline x base^X : 0) + (X != 0 ? base^X - 1 : 0)) x 100, in single
// precision (the powers of whole numbers are exact).
inline float Percent(int timeline, float perTimeline, float base, int exponent) {
    const float power = std::pow(base, static_cast<float>(exponent));
    const float t = static_cast<float>(timeline);
    const float timelineTerm = timeline != 0 ? t * perTimeline * power : 0.0f;
    const float powerTerm = exponent != 0 ? power - 1.0f : 0.0f;
    return (timelineTerm + powerTerm) * 100.0f;
}
}  // namespace LoopTimelineGrowth
