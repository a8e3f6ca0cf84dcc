// The homing arc: it advances at a constant horizontal speed on a parabola over the line to
// its target, following the target as it walks.
#pragma once

#include <vector>

#include "battle/projectiles/Projectile.h"

class TrailRenderer;

class NormalProjectile : public Projectile {
public:
    // Horizontal world units per second.
    float speed = 4;
    // Height of the arc's top over the straight line.
    float launchHeight = 0.3f;
    // Arrival distance.
    float distanceFromCenterToTip = 0.05f;
    Ref<GameObject> rotationObject;
    std::vector<Ref<TrailRenderer>> trailRenderers;
    Vector3 startPos{};
    Vector3 targetPos{};
    float targetRotationY = 0;

    Projectile* Spawn(Weapon* weapon, Unit* target, Transform* shotPoint) const override;
    void Arrived() override;

    // The next point of the arc from (xc) towards `targetPos` after `dt` seconds: it is the
    // target itself once the horizontal distance left is within one step. False when the
    // horizontal distance from the start to the target is too small to draw an arc over.
    bool NextPosition(float xc, float dt, Vector3& next) const;

protected:
    void Tick() override;
};
