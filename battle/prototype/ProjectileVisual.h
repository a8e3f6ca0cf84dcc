// The visual part of the prototype projectile: the sprite turns along the flight, and a shadow
// follows the ground line below it, turning with the flight for the first 70 % of the way.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class NewProjectile;

class ProjectileVisual : public Behaviour {
public:
    Ref<Transform> projectileVisual;
    Ref<Transform> projectileShadow;
    Ref<NewProjectile> projectile;
    Ref<Transform> target;
    Vector3 trajectoryStartPosition{};
    float shadowPositionDivider = 6;

    void SetTarget(Transform* newTarget) { target.Reset(newTarget); }

protected:
    void OnStarted() override;
    void Tick() override;
};
