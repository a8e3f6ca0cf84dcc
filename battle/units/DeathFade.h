// The last look at a fallen fighter: a copy of its body picture that rises a little and fades
// out where it fell, while the fighter itself has already left the battle. Drawing only.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class SpriteRenderer;
class Transform;

class DeathFade : public Behaviour {
public:
    static constexpr float kSeconds = 0.5f;
    static constexpr float kRise = 0.25f;

    // A fading copy of `body` under `parent` (the battle's effects); null without either.
    static DeathFade* Spawn(const SpriteRenderer* body, Transform* parent);

    // How opaque the copy is `elapsed` seconds in, from 1 down to 0.
    static float Alpha(float elapsed);

protected:
    void Tick() override;

private:
    float elapsed_ = 0;
    float startAlpha_ = 1;
    Vector3 start_{};
};
