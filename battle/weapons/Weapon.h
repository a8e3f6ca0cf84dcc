// A fighter's weapon: the numbers of an attack, the animation that performs it and its attack
// points, with the hooks that roll each strike (critical hits) and deliver it (life steal, then
// the target's damage).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/stats/Stat.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

class UnitList;
class Character;
class Unit;
class WeaponAttackPoint;

class Weapon : public Behaviour {
public:
    Stat damage;
    Stat attackRange;
    Stat attackSpeed{1};
    std::string attackAnimationName;
    std::vector<Ref<WeaponAttackPoint>> attackPoints;
    Ref<Character> characterAttack;

    // The list a weapon without wielder answers with.
    static UnitList& EmptyUnits();

    virtual void Init(Character* characterAttack);
    virtual void ResetToDefault();
    // The strike's damage with the wielder's critical chance: (damage, critical).
    std::pair<float, bool> GetTotalDamage() const;

    Character* CharacterAttack() const { return characterAttack.Get(); }
    Unit* UnitTarget() const;
    UnitList& Allies() const;
    UnitList& Enemies() const;
    // The strike rolled last by the point of that index.
    std::pair<float, bool> PendingStrike(size_t pointIndex) const;

private:
    std::shared_ptr<std::vector<std::pair<float, bool>>> pendingStrikes_;
};
