// The one seedable random source of the game, so that a seeded run repeats exactly. Tests can
// queue the exact values the next draws return.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <random>

#include "engine/math/Vector.h"

class Random {
public:
    // Restarts the sequence; values still queued are dropped.
    static void Seed(uint64_t seed) {
        engine_.seed(seed);
        queued_.clear();
    }
    // The next draws, one value each and in order, return these instead of the seeded
    // sequence (an integer draw takes the value's integer part), kept inside the range each
    // draw asks for. Once they are used up the seeded sequence goes on where it was.
    static void QueueValues(std::initializer_list<double> values) {
        queued_.insert(queued_.end(), values.begin(), values.end());
    }
    static void ClearQueuedValues() { queued_.clear(); }
    static size_t QueuedValueCount() { return queued_.size(); }

    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        if (!queued_.empty())
            return std::clamp(static_cast<int>(TakeQueued()), min, maxExclusive - 1);
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
    }
    // A float in [min, maxInclusive].
    static float Range(float min, float maxInclusive) {
        if (maxInclusive <= min) return min;
        if (!queued_.empty())
            return std::clamp(static_cast<float>(TakeQueued()), min, maxInclusive);
        float t =
            static_cast<float>(std::uniform_int_distribution<uint32_t>(0, 1u << 24)(engine_)) /
            static_cast<float>(1u << 24);
        return min + (maxInclusive - min) * t;
    }
    // A float in [0, 1].
    static float Value() { return Range(0.0f, 1.0f); }
    // A point inside the unit circle (its edge included), uniform over the disc.
    static Vector2 InsideUnitCircle() {
        while (true) {
            const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
            if (p.x * p.x + p.y * p.y <= 1.0f) return p;
        }
    }

private:
    static double TakeQueued() {
        const double v = queued_.front();
        queued_.pop_front();
        return v;
    }

    static inline std::mt19937_64 engine_{0x5eed};
    static inline std::deque<double> queued_;
};
