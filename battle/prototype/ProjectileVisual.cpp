/*
 * Turns the sprite along the projectile's last move and places the shadow from the offsets
 * NewProjectile stored in its latest step. It keeps its own start position, so it has to start at
 * the launch point as the projectile does.
 */
#include "battle/prototype/ProjectileVisual.h"

#include <cmath>

#include "battle/prototype/NewProjectile.h"
#include "engine/core/GameObject.h"

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// Degrees counter-clockwise from the x axis: (0, 1) gives 90. A zero vector gives 0, which is why
// Tick leaves rotations alone when nothing moved.
float AngleOf(Vector3 d) {
    return std::atan2(d.y, d.x) * kRadToDeg;
}
}  // namespace

void ProjectileVisual::OnStarted() {
    trajectoryStartPosition = GetTransform()->Position();
}

void ProjectileVisual::Tick() {
    NewProjectile* p = projectile.Get();
    if (!p) return;
    const Vector3 moveDir = p->GetProjectileMoveDir();
    const bool moved = moveDir.x * moveDir.x + moveDir.y * moveDir.y > 0;
    if (Transform* sprite = projectileVisual.Get(); sprite && moved)
        sprite->SetRotation(AngleOf(moveDir));
    Transform* shadow = projectileShadow.Get();
    if (!shadow) return;
    const Vector3 own = GetTransform()->Position();
    // A divider of 0 counts as 1, which avoids the division by zero and gives the shadow the full
    // arc.
    const float divider = shadowPositionDivider != 0 ? shadowPositionDivider : 1.0f;
    // Only the arc is divided; the correction stays whole, so the shadow still ends up with the
    // projectile. From a start y of 1, an arc of 1.2 and a correction of 0.5 put the shadow at 1.7
    // and the projectile at 2.7.
    if (p->IsMostlyVertical())
        shadow->SetPosition({trajectoryStartPosition.x + p->GetNextXTrajectoryPosition() / divider +
                                 p->GetNextPositionXCorrectionAbsolute(),
                             own.y, own.z});
    else
        shadow->SetPosition({own.x,
                             trajectoryStartPosition.y + p->GetNextYTrajectoryPosition() / divider +
                                 p->GetNextPositionYCorrectionAbsolute(),
                             own.z});
    Transform* t = target.Get();
    if (!t || !moved) return;
    const float travelled = Vector3::Distance(own, trajectoryStartPosition);
    const float whole = Vector3::Distance(t->Position(), trajectoryStartPosition);
    // Both distances are straight lines from the start. With 10 units to the target the shadow
    // turns until 7 and then keeps its last angle.
    if (travelled < 0.7f * whole) shadow->SetRotation(AngleOf(moveDir));
}
