// The contract of a projectile launched by a basic ranged weapon: on arrival it shows the hit,
// runs its on-hit effects and raises onArrived, to which the launching point attached the
// strike. The moving kinds override Spawn; a kind that does not launches nothing.
#pragma once

#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/events/Action.h"
#include "engine/math/Vector.h"

class UnitList;
class Weapon;
class Unit;
class Character;
class Vfx;
class OnAttackHitEffect;
class TrailRenderer;
class TargetLife;

class Projectile : public CoreBehaviour {
public:
    Projectile() = default;
    // A copy starts with no subscribers: callbacks belong to one flight of one object.
    Projectile(const Projectile& other);

    std::string targetUnitPointId;
    Action<> onArrived;
    Ref<Vfx> hitVfx;
    std::vector<Ref<OnAttackHitEffect>> effects;
    std::string hitSfx;
    Ref<Weapon> weaponAttack;
    Ref<Unit> unitTarget;

    // Called on the template: a launched copy, or null for a kind that does not move.
    virtual Projectile* Spawn(Weapon* weapon, Unit* target, Transform* shotPoint) const {
        return nullptr;
    }
    // The base part every kind runs first: hit effect and sound on a living target, the
    // on-hit effects, then onArrived. Once the battle is over the hit is ignored.
    virtual void Arrived();

    // The target's point named `targetUnitPointId`, else its attackTo point.
    Vector3 GetTargetPos(const Unit* target) const;
    Weapon* WeaponAttack() const { return weaponAttack.Get(); }
    Character* CharacterAttack() const;
    Unit* UnitTarget() const { return unitTarget.Get(); }
    UnitList& Allies() const;
    UnitList& Enemies() const;

    // The angle in degrees of a look along `direction`, turned half a circle when it points
    // left so that a sprite is never upside down.
    static float LookAngle(Vector2 direction);

protected:
    // Pooled copies forget their flight's references when they go back to the pool; the
    // kinds say which (the lobbed and laser kinds keep their weapon).
    void OnDeactivated() override;
    virtual bool ForgetsWeaponOnDeactivate() const { return true; }

    // The common launch: a copy from the pool at the shot point, without rotation, under the
    // battle's projectile parent, with its weapon, its target, the shot point as `startPos` and
    // the target's aim point as `targetPos` (the kinds keep these two themselves).
    template <class T>
    static T* LaunchCopy(const T* tmpl, Weapon* weapon, Unit* target, Transform* shotPoint);
    // Scales the copy to its wielder's scale and clears its trails.
    void ScaleToWielder(std::vector<Ref<TrailRenderer>>& trails);
    // The target while it can still be followed: a target that died or went back to the pool
    // is followed no more (it may come back as another fighter).
    Unit* FollowedTarget();
    // The wielder's facing as a yaw in degrees (0 right, 180 left), or `fallback` without one.
    float WielderYaw(float fallback) const;
    // Turns `object` along `direction` after mirroring it for the yaw.
    static void ApplyFacing(GameObject* object, Vector2 direction, float yawDegrees);
    // Back to the pool, when still out.
    void DespawnIfActive();
    static Vector3 ShotPosition(Transform* shotPoint);

private:
    // True once the target died or went back to the pool during this flight.
    bool TargetLeft();
    bool targetLost_ = false;
    Ref<TargetLife> targetLife_;
    uint64_t targetLifeAtLaunch_ = 0;
};
