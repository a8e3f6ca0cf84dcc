/*
 * Launches a pooled copy at a target and moves it one step per frame along a path shaped by three
 * curves. Spawn runs on the template and writes the launch state into the copy; Tick then turns
 * the position along the longer axis into a progress from 0 to 1, reads the curves there and
 * places the copy. The speed read in one Tick drives the step of the next. Tick ends the flight
 * through Arrived.
 */
#include "battle/projectiles/ZikZakProjectile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "battle/effects/OnAttackHitEffect.h"
#include "battle/projectiles/ProjectileLaunch.h"
#include "engine/core/Time.h"

namespace {
// Leaves z out, so a difference in depth does not keep the projectile from landing.
float PlanarDistance(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Zero within the engine's approximate comparison.
bool ApproximatelyZero(float v) {
    // The relative term is smaller than the value itself unless that is zero, so in practice only
    // zero and a few of the smallest denormals pass; 0.0001 does not.
    return std::fabs(v) <
           std::max(0.000001f * std::fabs(v), 8 * std::numeric_limits<float>::denorm_min());
}
}  // namespace

Projectile* ZikZakProjectile::Spawn(Weapon* weapon, Unit* target, Transform* shotPoint) const {
    ZikZakProjectile* p = LaunchCopy(this, weapon, target, shotPoint);
    if (!p) return nullptr;
    const Vector3 shot = ShotPosition(shotPoint);
    p->startPos = shot;
    // Without a target the end point is the shot point, so the range is zero and the first Tick
    // arrives at once if no target is followed.
    p->targetPos = target ? p->GetTargetPos(target) : shot;
    p->targetRotationY = p->WielderYaw(0);
    p->trajectoryStartPoint = shot;
    p->isSpeedInverted = false;
    // Fixed at launch from the horizontal distance: a launchHeight of 0.2 over 5 units gives a
    // height of 1, and a straight vertical shot gives no arc.
    p->trajectoryMaxRelativeHeight = launchHeight * std::fabs(p->targetPos.x - shot.x);
    const Vector2 towards = Vector2(p->targetPos - shot);
    if (towards.SqrMagnitude() >= 0.001f)
        ApplyFacing(p->rotationObject.Get(), towards, p->targetRotationY);
    for (auto& e : p->effects)
        if (OnAttackHitEffect* effect = e.Get()) effect->Init(weapon, target);
    p->ScaleToWielder(p->trailRenderers);
    // projectileSpeed carries over from the pooled object's last flight.
    return p;
}

void ZikZakProjectile::Tick() {
    // When there is no target to follow, targetPos keeps its last value and the flight goes on to
    // that spot.
    if (Unit* target = FollowedTarget()) targetPos = GetTargetPos(target);
    targetRotationY = WielderYaw(targetRotationY);
    // Measured from the launch point, not from the current position, because progress and both
    // offsets are shares of the whole way.
    trajectoryRange = targetPos - trajectoryStartPoint;
    if (trajectoryRange.Magnitude() < 0.1f) {
        Arrived();
        return;
    }
    const float dt = Time::DeltaTime();
    Transform* tr = GetTransform();
    const Vector3 current = tr->Position();
    const float length = trajectoryRange.Magnitude();
    const Vector2 d = length <= 0.00001f
                          ? Vector2{}
                          : Vector2{trajectoryRange.x / length, trajectoryRange.y / length};
    // A range of (3, 4) leads along y. The larger part is the one progress is divided by, and a
    // tie leads along x. The choice is made anew in each Tick, so a moving target can change the
    // axis in mid-flight.
    const bool leadsAlongY = std::fabs(d.x) < std::fabs(d.y);
    const float leadRange = leadsAlongY ? trajectoryRange.y : trajectoryRange.x;
    // The flag makes the sign change once per reversal of the target's side, not in each frame.
    if (leadRange < 0 && !isSpeedInverted) {
        isSpeedInverted = true;
        projectileSpeed = -std::fabs(projectileSpeed);
    } else if (leadRange >= 0 && isSpeedInverted) {
        isSpeedInverted = false;
        projectileSpeed = std::fabs(projectileSpeed);
    }
    Vector3 next = current;
    float t = 0;
    // Past the end of its curve the projectile would fly on for ever: it stops at the target's
    // line and lands there.
    bool endOfCurve = false;
    if (!leadsAlongY) {
        if (ApproximatelyZero(trajectoryRange.x)) {
            next.x = trajectoryStartPoint.x;
            tr->SetPosition(next);
            return;
        }
        float xn = current.x + projectileSpeed * dt;
        float raw = (xn - trajectoryStartPoint.x) / trajectoryRange.x;
        if (raw >= 1) {
            xn = targetPos.x;
            endOfCurve = true;
        }
        // The share falls below 0 when the target crosses to the other side of the launch point:
        // launched at x 0, now near 2, with the target at -4, it is about -0.5. The curves are
        // then read at their start while the projectile flies back.
        t = std::clamp(raw, 0.0f, 1.0f);
        nextYTrajectoryPosition =
            trajectoryAnimationCurve.Evaluate(t) * trajectoryMaxRelativeHeight;
        nextPositionYCorrectionAbsolute =
            axisCorrectionAnimationCurve.Evaluate(t) * trajectoryRange.y;
        next = {xn,
                trajectoryStartPoint.y + nextYTrajectoryPosition + nextPositionYCorrectionAbsolute,
                current.z};
    } else {
        if (ApproximatelyZero(trajectoryRange.y)) {
            next.y = trajectoryStartPoint.y;
            tr->SetPosition(next);
            return;
        }
        float yn = current.y + projectileSpeed * dt;
        float raw = (yn - trajectoryStartPoint.y) / trajectoryRange.y;
        if (raw >= 1) {
            yn = targetPos.y;
            endOfCurve = true;
        }
        t = std::clamp(raw, 0.0f, 1.0f);
        nextXTrajectoryPosition =
            trajectoryAnimationCurve.Evaluate(t) * trajectoryMaxRelativeHeight;
        // Keeps a positive arc on the upper side of the line to the target, as in the branch
        // above: a shot up and to the right bends left, one up and to the left bends right.
        if ((trajectoryRange.x > 0 && trajectoryRange.y > 0) ||
            (trajectoryRange.x < 0 && trajectoryRange.y < 0))
            nextXTrajectoryPosition = -nextXTrajectoryPosition;
        nextPositionXCorrectionAbsolute =
            axisCorrectionAnimationCurve.Evaluate(t) * trajectoryRange.x;
        next = {trajectoryStartPoint.x + nextXTrajectoryPosition + nextPositionXCorrectionAbsolute,
                yn, current.z};
    }
    // Used by the next Tick. A curve that falls to zero before the end would hold the projectile
    // in place, since an unchanged position reads the same point of the curve again.
    projectileSpeed =
        projectileSpeedAnimationCurve.Evaluate(t) * (isSpeedInverted ? -speed : speed);
    projectileMoveDir = next - current;
    tr->SetPosition(next);
    const Vector2 moved = Vector2(projectileMoveDir);
    // A step shorter than about 0.032 units keeps the last facing.
    if (moved.SqrMagnitude() >= 0.001f) ApplyFacing(rotationObject.Get(), moved, targetRotationY);
    if (PlanarDistance(next, targetPos) <= distanceFromCenterToTip || endOfCurve) Arrived();
}

// Tick does nothing more after calling this, as the object may have left play by then.
void ZikZakProjectile::Arrived() {
    Projectile::Arrived();
    DespawnIfActive();
}
