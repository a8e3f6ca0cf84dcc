/*
 * Moves a shot from its start point to its target, one step per frame, with curves read at the
 * share of the way covered along the longer axis. The shooter calls InitializeProjectile and
 * InitializeAnimationCurves on a fresh copy; after that Tick moves it and then tests the new
 * position for the hit. The move direction and the offsets stay in fields, from which
 * ProjectileVisual draws the sprite and the shadow.
 */
#include "battle/prototype/NewProjectile.h"

#include <cmath>

#include "battle/prototype/ProjectileVisual.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
// Below this distance along the leading axis the flight has no length to measure progress by.
constexpr float kMinimumRange = 1e-5f;
}  // namespace

// The object must already stand at its launch position, because the arc is scaled by the
// horizontal distance from there: 5 units with a maxHeight of 0.3 give 1.5. A null target gives a
// height of zero, and the next Tick destroys the shot.
void NewProjectile::InitializeProjectile(Transform* newTarget, float maxSpeed, float maxHeight) {
    target.Reset(newTarget);
    maxMoveSpeed = maxSpeed;
    const float dx = newTarget ? newTarget->Position().x - GetTransform()->Position().x : 0;
    trajectoryMaxRelativeHeight = std::fabs(dx) * maxHeight;
    if (ProjectileVisual* visual = projectileVisual.Get()) visual->SetTarget(newTarget);
}

void NewProjectile::InitializeAnimationCurves(const AnimationCurve& trajectory,
                                              const AnimationCurve& axisCorrection,
                                              const AnimationCurve& projectileSpeed) {
    trajectoryAnimationCurve = trajectory;
    axisCorrectionAnimationCurve = axisCorrection;
    projectileSpeedAnimationCurve = projectileSpeed;
}

// Progress and both offsets are counted from this point, so the object has to be placed before it
// starts.
void NewProjectile::OnStarted() {
    trajectoryStartPoint = GetTransform()->Position();
}

// Compares the range from the start point, not from the present position. A tie, or no target,
// counts as horizontal.
bool NewProjectile::IsMostlyVertical() const {
    Transform* t = target.Get();
    if (!t) return false;
    Vector3 range = t->Position() - trajectoryStartPoint;
    return std::fabs(range.x) < std::fabs(range.y);
}

void NewProjectile::Tick() {
    Transform* t = target.Get();
    // Nothing left to fly to: the shot ends rather than drift on for ever.
    if (!t) {
        Destroy(GetGameObject());
        return;
    }
    UpdateProjectilePosition();
    if (Vector3::Distance(GetTransform()->Position(), t->Position()) <
        distanceToTargetToDestroyProjectile)
        Destroy(GetGameObject());
}

void NewProjectile::UpdateProjectilePosition() {
    Transform* self = GetTransform();
    const Vector3 current = self->Position();
    trajectoryRange = target->Position() - trajectoryStartPoint;
    const float dt = Time::DeltaTime();
    Vector3 next = current;
    // Stays 1 when the range is too short to divide by, so the curves are read at their end.
    float progress = 1;
    if (!IsMostlyVertical()) {
        // The speed is computed afresh at the end of the last step, so with a positive curve and
        // maximum this sets the minus sign rather than toggling it. Start 0, target -4, speed 2
        // and a frame of 0.5 s give x = -1 and a progress of 0.25.
        if (trajectoryRange.x < 0) moveSpeed = -moveSpeed;
        const float x = current.x + moveSpeed * dt;
        if (std::fabs(trajectoryRange.x) >= kMinimumRange)
            progress = (x - trajectoryStartPoint.x) / trajectoryRange.x;
        // The arc is added to the correction, which is a share of the range in y. An arc curve
        // ending at 0 and a correction curve ending at 1 bring the shot to the target's height.
        nextYTrajectoryPosition =
            trajectoryAnimationCurve.Evaluate(progress) * trajectoryMaxRelativeHeight;
        nextPositionYCorrectionAbsolute =
            axisCorrectionAnimationCurve.Evaluate(progress) * trajectoryRange.y;
        next = {x,
                trajectoryStartPoint.y + nextYTrajectoryPosition + nextPositionYCorrectionAbsolute,
                0};
    } else {
        if (trajectoryRange.y < 0) moveSpeed = -moveSpeed;
        const float y = current.y + moveSpeed * dt;
        if (std::fabs(trajectoryRange.y) >= kMinimumRange)
            progress = (y - trajectoryStartPoint.y) / trajectoryRange.y;
        nextXTrajectoryPosition =
            trajectoryAnimationCurve.Evaluate(progress) * trajectoryMaxRelativeHeight;
        // Without the flip a shot up and to the right would bend below its line, while the
        // horizontal branch bends above it.
        if ((trajectoryRange.x > 0 && trajectoryRange.y > 0) ||
            (trajectoryRange.x < 0 && trajectoryRange.y < 0))
            nextXTrajectoryPosition = -nextXTrajectoryPosition;
        nextPositionXCorrectionAbsolute =
            axisCorrectionAnimationCurve.Evaluate(progress) * trajectoryRange.x;
        next = {trajectoryStartPoint.x + nextXTrajectoryPosition + nextPositionXCorrectionAbsolute,
                y, 0};
    }
    // Serves the next step. The first step uses the field's initial value, which is 0 unless set,
    // so it only reads the curve's opening speed.
    moveSpeed = projectileSpeedAnimationCurve.Evaluate(progress) * maxMoveSpeed;
    projectileMoveDir = next - current;
    self->SetPosition(next);
}
