// The lob: a quartic curve flown in a fixed time, coming down onto the point where the target
// stood at the launch.
#pragma once

#include <vector>

#include "battle/projectiles/Projectile.h"

class TrailRenderer;

class CurvedProjectile : public Projectile {
public:
    // The flight time in seconds.
    float speed = 1;
    float launchHeight = 0.5f;
    float elapsedTime = 0;
    Ref<Transform> projectileSprite;
    std::vector<Ref<TrailRenderer>> trailRenderers;
    Vector3 startPos{};
    Vector3 targetPos{};
    Vector3 curvedStartPoint{};
    Vector3 curvedMidPoint{};
    Vector3 curveEndPoint{};
    bool isFlying = false;

    Projectile* Spawn(Weapon* weapon, Unit* target, Transform* shotPoint) const override;
    void Arrived() override;

    // The quartic curve through the five control points, and its slope.
    Vector3 PointAt(float t) const;
    Vector3 TangentAt(float t) const;

protected:
    void Tick() override;
    bool ForgetsWeaponOnDeactivate() const override { return false; }
};
