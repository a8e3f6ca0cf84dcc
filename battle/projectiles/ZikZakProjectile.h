// The curve-driven homing projectile: it leads along the axis of the longer distance to its
// target, while three designer curves give the arc, the sideways correction and the speed over
// the progress of the flight.
#pragma once

#include <vector>

#include "battle/projectiles/Projectile.h"
#include "engine/animation/AnimationCurve.h"

class TrailRenderer;

class ZikZakProjectile : public Projectile {
public:
    // Base speed along the leading axis, and the signed speed of the next step.
    float speed = 3;
    float projectileSpeed = 3;
    // Height of the curve relative to the horizontal distance.
    float launchHeight = 0.2f;
    float distanceFromCenterToTip = 0.05f;
    Ref<GameObject> rotationObject;
    std::vector<Ref<TrailRenderer>> trailRenderers;
    Vector3 startPos{};
    Vector3 targetPos{};
    float targetRotationY = 0;
    float trajectoryMaxRelativeHeight = 0;
    AnimationCurve trajectoryAnimationCurve;
    AnimationCurve axisCorrectionAnimationCurve;
    AnimationCurve projectileSpeedAnimationCurve;
    Vector3 trajectoryStartPoint{};
    Vector3 projectileMoveDir{};
    Vector3 trajectoryRange{};
    float nextYTrajectoryPosition = 0;
    float nextXTrajectoryPosition = 0;
    float nextPositionYCorrectionAbsolute = 0;
    float nextPositionXCorrectionAbsolute = 0;
    bool isSpeedInverted = false;

    Projectile* Spawn(Weapon* weapon, Unit* target, Transform* shotPoint) const override;
    void Arrived() override;

protected:
    void Tick() override;
};
