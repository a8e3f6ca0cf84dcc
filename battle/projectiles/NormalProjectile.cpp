/*
 * Flies a pooled copy along a parabola that is worked out afresh on every tick. The start point
 * stays fixed while the target point moves with a target that can still be followed, so the arc
 * bends towards it; once the target is lost, the last known point is flown to. Spawn and Tick
 * share NextPosition for the path and ApplyFacing for the sprite, and Tick calls Arrived when
 * close enough.
 */
#include "battle/projectiles/NormalProjectile.h"

#include <algorithm>
#include <cmath>

#include "battle/effects/OnAttackHitEffect.h"
#include "battle/projectiles/ProjectileLaunch.h"
#include "engine/core/Time.h"

namespace {
// Below this horizontal distance between muzzle and aim point there is no arc to draw (a target
// straight above or below): the projectile arrives at once rather than divide by it.
constexpr float kMinimumSpan = 1e-4f;
// A step shorter than this has no direction worth turning the sprite to.
constexpr float kMinimumTurn = 1e-6f;

float PlanarDistance(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

Projectile* NormalProjectile::Spawn(Weapon* weapon, Unit* target, Transform* shotPoint) const {
    NormalProjectile* p = LaunchCopy(this, weapon, target, shotPoint);
    if (!p) return nullptr;
    p->startPos = ShotPosition(shotPoint);
    p->targetPos = target ? p->GetTargetPos(target) : p->startPos;
    p->targetRotationY = p->WielderYaw(0);
    // A trial step of 1/60 s gives the sprite its first heading before any tick; without an arc
    // the straight line serves.
    Vector3 first;
    Vector2 along = p->NextPosition(p->startPos.x, 1.0f / 60.0f, first)
                        ? Vector2(first - p->startPos)
                        : Vector2(p->targetPos - p->startPos);
    if (along.SqrMagnitude() > kMinimumTurn)
        ApplyFacing(p->rotationObject.Get(), along, p->targetRotationY);
    for (auto& e : p->effects)
        if (OnAttackHitEffect* effect = e.Get()) effect->Init(weapon, target);
    p->ScaleToWielder(p->trailRenderers);
    return p;
}

// Height depends on x alone. From (0, 0) to (4, 0) with launchHeight 0.3, speed 4 and dt 0.1, x
// goes from 1.6 to 2.0 and y becomes 4 * 0.3 * 2 * 2 / 16 = 0.3, the top.
bool NormalProjectile::NextPosition(float xc, float dt, Vector3& next) const {
    const float x0 = startPos.x, y0 = startPos.y, x1 = targetPos.x, y1 = targetPos.y;
    const float span = x1 - x0;
    if (std::fabs(span) < kMinimumSpan) return false;
    const float step = speed * dt;
    const float xn = std::fabs(x1 - xc) <= step ? x1 : xc + (x1 - xc >= 0 ? step : -step);
    const float d = xn - x0;
    const float yn = y0 + (y1 - y0) * std::clamp(d / span, 0.0f, 1.0f) +
                     4 * launchHeight * d * (x1 - xn) / (span * span);
    next = {xn, yn, GetTransform()->Position().z};
    return true;
}

void NormalProjectile::Tick() {
    if (Unit* target = FollowedTarget()) targetPos = GetTargetPos(target);
    targetRotationY = WielderYaw(targetRotationY);
    Transform* t = GetTransform();
    const Vector3 current = t->Position();
    Vector3 next;
    // Without an arc the step lands on the target point itself, so the distance tested below is 0.
    if (!NextPosition(current.x, Time::DeltaTime(), next))
        next = {targetPos.x, targetPos.y, current.z};
    const Vector2 moved = Vector2(next - current);
    if (moved.SqrMagnitude() > kMinimumTurn)
        ApplyFacing(rotationObject.Get(), moved, targetRotationY);
    t->SetPosition(next);
    if (PlanarDistance(next, targetPos) <= distanceFromCenterToTip) Arrived();
}

void NormalProjectile::Arrived() {
    Projectile::Arrived();
    DespawnIfActive();
}
