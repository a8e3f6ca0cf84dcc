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

class Weapon;
class Unit;
class Character;
class Vfx;
class OnAttackHitEffect;

class Projectile : public CoreBehaviour {
public:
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
    // on-hit effects, then onArrived.
    virtual void Arrived();

    // The target's point named `targetUnitPointId`, else its attackTo point.
    Vector3 GetTargetPos(const Unit* target) const;
    Weapon* WeaponAttack() const { return weaponAttack.Get(); }
    Character* CharacterAttack() const;
    Unit* UnitTarget() const { return unitTarget.Get(); }
};
