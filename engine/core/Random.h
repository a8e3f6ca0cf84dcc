// The one seedable random source of the game, so that a seeded run repeats exactly.
#pragma once

#include <cstdint>
#include <random>

#include "engine/math/Vector.h"

class Random {
public:
    static void Seed(uint64_t seed) { engine_.seed(seed); }
    // An integer in [min, maxExclusive); min when the range is empty.
    static int Range(int min, int maxExclusive) {
        if (maxExclusive <= min) return min;
        return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
    }
    // A float in [min, maxInclusive].
    static float Range(float min, float maxInclusive) {
        if (maxInclusive <= min) return min;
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
    static inline std::mt19937_64 engine_{0x5eed};
};
