// The pooled object an electric gun drops on its target: a moment after the strike it runs its
// on-hit effects (the electric chain), and after its delay it resets them and goes back to the
// pool.
#pragma once

#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class UnitList;
class Weapon;
class Unit;
class Character;
class Vfx;
class OnAttackHitEffect;

class WeaponElectricEffect : public CoreBehaviour {
public:
    float destroyDelayTime = 1;
    // Kept for designers; the electric object shows no hit effect of its own.
    Ref<Vfx> hitVfxTemplate;
    std::string hitSfx;
    std::vector<Ref<OnAttackHitEffect>> effects;
    Ref<Weapon> weaponAttack;
    Ref<Unit> unitTarget;

    // Called on the template: a copy under the battle's effect parent at the target's position,
    // whose effects act 0.0001 s of game time later; null when the pool cannot copy it.
    WeaponElectricEffect* Spawn(Weapon* weaponAttack, Unit* unitTarget) const;
    // Starts the destroy routine (only while active).
    void DelayDestroy();

    Weapon* WeaponAttack() const { return weaponAttack.Get(); }
    Character* CharacterAttack() const;
    Unit* UnitTarget() const { return unitTarget.Get(); }
    // The weapon's side lists; null without a weapon.
    UnitList* Allies() const;
    UnitList* Enemies() const;

protected:
    void OnDeactivated() override;

private:
    Routine DestroyRoutine();
    Routine ActivateEffects();
    RoutineHandle destroyRoutine_;
};
