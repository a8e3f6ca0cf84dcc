// What a strike adds beyond its main damage (splash, chains, card effects): the contract the
// attack points, projectiles and effect objects drive. The kinds override Active.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"

class UnitList;
class Weapon;
class Unit;
class Character;

class OnAttackHitEffect : public CoreBehaviour {
public:
    OnAttackHitEffect() = default;
    // A copy (a pooled projectile or effect object made from its template) starts with no
    // subscriptions of its own: the source's belong to the source.
    OnAttackHitEffect(const OnAttackHitEffect& other);

    Ref<Weapon> weaponAttack;
    Ref<Unit> unitTarget;

    // Stores both; the effect then follows every new target of the weapon's wielder. An effect
    // keeps one such subscription: a new Init moves it to the new wielder.
    virtual void Init(Weapon* weaponAttack, Unit* unitTarget);
    virtual void Active() {}
    // Forgets the weapon and the target, and drops the effect's subscriptions.
    virtual void ResetToDefault();

    Weapon* WeaponAttack() const { return weaponAttack.Get(); }
    Character* CharacterAttack() const;
    Unit* UnitTarget() const { return unitTarget.Get(); }
    // The wielder's side lists; null without a weapon.
    UnitList* Allies() const;
    UnitList* Enemies() const;

protected:
    // A pooled owner gone back to the pool takes no more calls from its last wielder.
    void OnDeactivated() override;
    virtual void DropSubscriptions();

private:
    Ref<Character> followed_;
    uint64_t followToken_ = 0;
};
