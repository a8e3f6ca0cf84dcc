// The laser: a beam from the muzzle to the target that widens and narrows over its duration and
// strikes as it ends.
#pragma once

#include <vector>

#include "battle/projectiles/Projectile.h"

class LineRenderer;
class ParticleEmitter;

class LazeProjectile : public Projectile {
public:
    float duration = 0.5f;
    float laserWidth = 1;
    Ref<ParticleEmitter> beamStartEffect;
    Ref<ParticleEmitter> beamEndEffect;
    Vector3 startPos{};
    Vector3 targetPos{};
    bool isFlying = false;
    Ref<LineRenderer> laserLine;
    float elapsedTime = 0;

    Projectile* Spawn(Weapon* weapon, Unit* target, Transform* shotPoint) const override;
    void Arrived() override;

protected:
    void Tick() override;
    bool ForgetsWeaponOnDeactivate() const override { return false; }
};
