// One crystal of the Crystal Rain: it falls for 1.4 s, then its hit area is on for 0.3 s and
// damages and stuns every fighter it reaches, of either side, once each; it goes 2.2 s after
// it started. All on game time.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/physics/Collider2D.h"

class Collider2D;
class Vfx;

class CrystalFall : public CoreBehaviour {
public:
    static constexpr double kFallSeconds = 1.4;
    static constexpr double kHitSeconds = 0.3;
    static constexpr double kLifeSeconds = 2.2;
    static constexpr float kStunSeconds = 2;

    Ref<CapsuleCollider2D> capsuleCollider2D;
    Ref<GameObject> crystalBullet;
    Ref<GameObject> crystalExplosion;
    const Vfx* stunVfxTemplate = nullptr;

    void Init();
    // The damage of a crystal: the best weapon damage of the battle's third enemy kind (the
    // last kind when the battle has fewer, 0 when it has none).
    static float CrystalDamage();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void OnHit(Collider2D* collider);
    Routine Fall();

    uint64_t enterToken_ = 0;
    RoutineHandle fallRoutine_;
};
