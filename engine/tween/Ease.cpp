/*
 * Turns a tween's linear progress into eased progress. Evaluate settles both ends before it picks
 * a curve, so the formulas in its switch only see t strictly between 0 and 1. The in and in-out
 * forms of bounce and elastic are mirrored or half-scaled uses of the two out helpers.
 */
#include "engine/tween/Ease.h"

#include <cmath>

namespace {
constexpr float kPi = 3.14159265358979f;

float OutBounce(float t) {
    // n equals d squared, so the first parabola reaches 1 at t = 1 / d. The later arcs are the
    // same parabola shifted: at t = 2 / d the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1, and
    // the third starts from 1 as well, so the pieces join.
    constexpr float n = 7.5625f, d = 2.75f;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float OutElastic(float t, float period) {
    if (t <= 0 || t >= 1) return t <= 0 ? 0.f : 1.f;
    float p = period > 0 ? period : 0.3f;
    // The quarter-period shift makes the sine -1 at t = 0, so the curve leaves from 0. Near t = 1
    // a swing of up to 2^-10 can remain, which is why the ends are returned separately.
    return std::pow(2.f, -10 * t) * std::sin((t - p / 4) * (2 * kPi / p)) + 1;
}
}  // namespace

float Evaluate(Ease ease, float t, float overshoot, float period) {
    const float kBack = overshoot;
    if (!(t > 0)) return 0;  // also catches NaN
    if (t >= 1) return 1;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1 - std::cos(t * kPi / 2);
        case Ease::OutSine:
            return std::sin(t * kPi / 2);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1) / 2;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InQuart:
            return t * t * t * t;
        case Ease::OutQuart:
            return 1 - std::pow(1 - t, 4.f);
        case Ease::InOutQuart:
            return t < 0.5f ? 8 * t * t * t * t : 1 - std::pow(-2 * t + 2, 4.f) / 2;
        case Ease::InExpo:
            // Tends to 2^-10 rather than 0 as t nears 0; the early returns supply the exact ends.
            return std::pow(2.f, 10 * t - 10);
        case Ease::OutExpo:
            return 1 - std::pow(2.f, -10 * t);
        case Ease::InOutExpo:
            return t < 0.5f ? std::pow(2.f, 20 * t - 10) / 2
                            : (2 - std::pow(2.f, -20 * t + 10)) / 2;
        case Ease::InCirc:
            return 1 - std::sqrt(1 - t * t);
        case Ease::OutCirc:
            return std::sqrt(1 - (t - 1) * (t - 1));
        case Ease::InOutCirc:
            return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2
                            : (std::sqrt(1 - std::pow(-2 * t + 2, 2.f)) + 1) / 2;
        case Ease::InBack:
            return (kBack + 1) * t * t * t - kBack * t * t;
        case Ease::OutBack: {
            float u = t - 1;
            // With the default overshoot this peaks at about 1.1 near t = 0.58, then settles back
            // to 1.
            return 1 + (kBack + 1) * u * u * u + kBack * u * u;
        }
        case Ease::InOutBack: {
            const float c = kBack * 1.525f;
            return t < 0.5f ? (std::pow(2 * t, 2.f) * ((c + 1) * 2 * t - c)) / 2
                            : (std::pow(2 * t - 2, 2.f) * ((c + 1) * (t * 2 - 2) + c) + 2) / 2;
        }
        case Ease::InElastic:
            return 1 - OutElastic(1 - t, period);
        case Ease::OutElastic:
            return OutElastic(t, period);
        case Ease::InOutElastic:
            return t < 0.5f ? (1 - OutElastic(1 - 2 * t, period)) / 2
                            : (1 + OutElastic(2 * t - 1, period)) / 2;
        case Ease::InBounce:
            return 1 - OutBounce(1 - t);
        case Ease::OutBounce:
            return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    return t;
}
