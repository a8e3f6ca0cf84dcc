// What a strike adds beyond its main damage (splash, chains, card effects): the contract the
// attack points, projectiles and effect objects drive. The kinds override Active.
#pragma once

#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"

class Weapon;
class Unit;
class Character;

class OnAttackHitEffect : public CoreBehaviour {
public:
    Ref<Weapon> weaponAttack;
    Ref<Unit> unitTarget;

    // Stores both; the effect then follows every new target of the weapon's wielder.
    virtual void Init(Weapon* weaponAttack, Unit* unitTarget);
    virtual void Active() {}
    virtual void ResetToDefault();

    Weapon* WeaponAttack() const { return weaponAttack.Get(); }
    Character* CharacterAttack() const;
    Unit* UnitTarget() const { return unitTarget.Get(); }
    // The wielder's side lists; null without a weapon.
    std::vector<Unit*>* Allies() const;
    std::vector<Unit*>* Enemies() const;
};
