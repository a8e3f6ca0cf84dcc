/*
 * Draws a beam whose two ends are fixed at launch, so a target that walks on does not drag it
 * along. Spawn readies a pooled copy and starts the end effects; Tick then changes the line's
 * width until the duration has passed and ends the flight through Arrived, which runs the shared
 * hit before despawning.
 */
#include "battle/projectiles/LazeProjectile.h"

#include <algorithm>
#include <cmath>

#include "battle/projectiles/ProjectileLaunch.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

void PlaceLooking(ParticleEmitter* effect, Vector3 at, Vector3 towards) {
    if (!effect) return;
    Transform* t = effect->GetTransform();
    t->SetPosition(at);
    Vector3 d = towards - at;
    // Coinciding points have no direction, as in a launch without a target, so the old rotation
    // stays.
    if (d.x * d.x + d.y * d.y > 1e-12f) t->SetRotation(std::atan2(d.y, d.x) * kRadToDeg);
    effect->Play();
}
}  // namespace

Projectile* LazeProjectile::Spawn(Weapon* weapon, Unit* target, Transform* shotPoint) const {
    LazeProjectile* p = LaunchCopy(this, weapon, target, shotPoint);
    if (!p) return nullptr;
    p->startPos = ShotPosition(shotPoint);
    p->targetPos = target ? p->GetTargetPos(target) : p->startPos;
    p->elapsedTime = 0;
    p->isFlying = true;
    if (LineRenderer* line = p->laserLine.Get()) {
        line->SetPositions({p->startPos, p->targetPos});
        line->startWidth = 0;
    }
    PlaceLooking(p->beamStartEffect.Get(), p->startPos, p->targetPos);
    PlaceLooking(p->beamEndEffect.Get(), p->targetPos, p->startPos);
    return p;
}

void LazeProjectile::Tick() {
    if (!isFlying) return;
    // The result is not needed here: the call records a target lost mid-beam, which
    // Projectile::Arrived reads later.
    FollowedTarget();
    elapsedTime += Time::DeltaTime();
    // With duration 0.5 and laserWidth 1, the width is 0.25 after 0.125 s, 0.5 after 0.25 s and
    // 0.25 again after 0.375 s.
    const float p = duration > 0 ? elapsedTime / duration : 1.0f;
    const float b = std::clamp(p, 0.0f, 1.0f);
    // Grows to half its width at mid-time and shrinks back to nothing.
    if (LineRenderer* line = laserLine.Get())
        line->startWidth = p <= 0.5f ? laserWidth * b : laserWidth * (1 - b);
    if (p >= 1) {
        isFlying = false;
        Arrived();
        elapsedTime = 0;
        if (ParticleEmitter* e = beamStartEffect.Get()) e->Stop();
        if (ParticleEmitter* e = beamEndEffect.Get()) e->Stop();
    }
}

void LazeProjectile::Arrived() {
    Projectile::Arrived();
    DespawnIfActive();
}
