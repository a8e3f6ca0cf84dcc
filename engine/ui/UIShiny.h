// A shine over a UI image: a bright overlay that swells and fades once, on unscaled time, so
// it plays while the game is paused.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

class Image;

class UIShiny : public Behaviour {
public:
    static constexpr float kPeakAlpha = 0.85f;

    // The overlay (a white image over the shining one); hidden while no shine plays.
    Ref<Image> shine;

    // Shows the overlay, brightens it to its peak and back over `duration` seconds of real
    // time, then hides it. A new play replaces a running one.
    void Play(float duration);
    bool IsPlaying() const { return tween_.IsActive(); }

private:
    Tween tween_;
};
