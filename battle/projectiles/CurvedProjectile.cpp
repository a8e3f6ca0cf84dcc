#include "battle/projectiles/CurvedProjectile.h"

#include <cmath>

#include "battle/projectiles/ProjectileLaunch.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
}

Projectile* CurvedProjectile::Spawn(Weapon* weapon, Unit* target, Transform* shotPoint) const {
    CurvedProjectile* p = LaunchCopy(this, weapon, target, shotPoint);
    if (!p) return nullptr;
    p->startPos = ShotPosition(shotPoint);
    p->targetPos = target ? p->GetTargetPos(target) : p->startPos;
    p->ScaleToWielder(p->trailRenderers);
    const Vector3 between = p->targetPos - p->startPos;
    const float length = between.Magnitude();
    const Vector3 d = length <= 0.00001f ? Vector3{} : between / length;
    const float h = launchHeight;
    // Each shot bends by its own amount, so two lobs at the same target take different paths.
    const float k = h * Random::Range(0.8f, 2.0f);
    p->curveEndPoint = p->targetPos + Vector3{0, h, 0};
    p->curvedStartPoint = (p->startPos + p->targetPos) / 2 + d * k;
    p->curvedMidPoint = p->curveEndPoint + d * k;
    p->elapsedTime = 0;
    p->isFlying = true;
    return p;
}

Vector3 CurvedProjectile::PointAt(float t) const {
    const float u = 1 - t;
    return startPos * (u * u * u * u) + curvedStartPoint * (4 * u * u * u * t) +
           curvedMidPoint * (6 * u * u * t * t) + curveEndPoint * (4 * u * t * t * t) +
           targetPos * (t * t * t * t);
}

Vector3 CurvedProjectile::TangentAt(float t) const {
    const float u = 1 - t;
    return (curvedStartPoint - startPos) * (4 * u * u * u) +
           (curvedMidPoint - curvedStartPoint) * (12 * u * u * t) +
           (curveEndPoint - curvedMidPoint) * (12 * u * t * t) +
           (targetPos - curveEndPoint) * (4 * t * t * t);
}

void CurvedProjectile::Tick() {
    if (!isFlying) return;
    // The aim is fixed at the launch; the target is only watched so that a strike is not
    // handed to a fighter that took its place in the pool.
    FollowedTarget();
    elapsedTime += Time::DeltaTime();
    // A flight time of zero or less lands at once.
    const float t = speed > 0 ? elapsedTime / speed : 1.0f;
    GetTransform()->SetPosition(PointAt(t));
    const Vector3 slope = TangentAt(t);
    const Vector2 flat{slope.x, slope.y};
    if (Transform* sprite = projectileSprite.Get(); sprite && flat.Magnitude() > 0.00001f)
        sprite->SetRotation(std::atan2(flat.y, flat.x) * kRadToDeg);
    if (t >= 1) {
        isFlying = false;
        elapsedTime = 0;
        Arrived();
    }
}

void CurvedProjectile::Arrived() {
    Projectile::Arrived();
    DespawnIfActive();
}
