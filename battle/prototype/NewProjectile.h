// A stand-alone prototype of an arcing projectile: it flies to its target along the axis of the
// longer distance, while three designer curves give the arc height, the sideways correction and
// the speed over the progress of the flight, and destroys itself near the target. Its visual
// (ProjectileVisual) turns the sprite along the flight and keeps a shadow on the ground line.
#pragma once

#include "engine/animation/AnimationCurve.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class ProjectileVisual;

class NewProjectile : public Behaviour {
public:
    Ref<ProjectileVisual> projectileVisual;
    Ref<Transform> target;
    // Signed speed of the present frame along the leading axis.
    float moveSpeed = 0;
    float maxMoveSpeed = 0;
    float trajectoryMaxRelativeHeight = 0;
    float distanceToTargetToDestroyProjectile = 1;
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

    // The horizontal distance to the target sets the arc's height, for vertical flights too.
    void InitializeProjectile(Transform* target, float maxMoveSpeed, float trajectoryMaxHeight);
    void InitializeAnimationCurves(const AnimationCurve& trajectory,
                                   const AnimationCurve& axisCorrection,
                                   const AnimationCurve& projectileSpeed);

    Vector3 GetProjectileMoveDir() const { return projectileMoveDir; }
    float GetNextYTrajectoryPosition() const { return nextYTrajectoryPosition; }
    float GetNextXTrajectoryPosition() const { return nextXTrajectoryPosition; }
    float GetNextPositionYCorrectionAbsolute() const { return nextPositionYCorrectionAbsolute; }
    float GetNextPositionXCorrectionAbsolute() const { return nextPositionXCorrectionAbsolute; }
    // True when the flight leads along y (the target is more above or below than aside).
    bool IsMostlyVertical() const;

protected:
    void OnStarted() override;
    void Tick() override;

private:
    void UpdateProjectilePosition();
};
