// The white flash of a struck fighter: towards white by half over 0.1 s, then back over 0.1 s.
#pragma once

#include <algorithm>

#include "engine/math/Vector.h"

constexpr float kHitFlashSeconds = 0.2f;

// How far towards white the flash is `elapsed` seconds in (0 to 0.5).
inline float HitFlashAmount(float elapsed) {
    const float half = kHitFlashSeconds / 2;
    return elapsed < half ? 0.5f * elapsed / half
                          : std::max(0.0f, 0.5f * (kHitFlashSeconds - elapsed) / half);
}

// The colour `elapsed` seconds into the flash of a sprite whose own colour is `base`.
inline Color HitFlashColor(const Color& base, float elapsed) {
    const float amount = HitFlashAmount(elapsed);
    return {base.r + (1 - base.r) * amount, base.g + (1 - base.g) * amount,
            base.b + (1 - base.b) * amount, base.a};
}
