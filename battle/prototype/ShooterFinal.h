// The prototype's shooter: every `shootRate` seconds of game time it copies its projectile
// template at its own position and sends it at the target with its speed, height and curves.
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class GameObject;

class ShooterFinal : public Behaviour {
public:
    // An object template carrying a NewProjectile.
    Ref<GameObject> projectileTemplate;
    Ref<Transform> target;
    // Seconds between shots.
    float shootRate = 1;
    float projectileMaxMoveSpeed = 4;
    float projectileMaxHeight = 0.3f;
    AnimationCurve trajectoryAnimationCurve;
    AnimationCurve axisCorrectionAnimationCurve;
    AnimationCurve projectileSpeedAnimationCurve;
    float shootTimer = 0;

protected:
    void Tick() override;

private:
    void Shoot();
};
