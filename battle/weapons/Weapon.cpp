/*
 * Ties a wielder's stats to the attack points through two hooks added in Init. The start hook
 * rolls a strike into the slot of its point; the hit hook heals the wielder and deals the slot's
 * damage to the target. ResetToDefault has to run before another Init, since it makes the points
 * clear their hooks and a second set would strike twice.
 */
#include "battle/weapons/Weapon.h"

#include <cmath>

#include "battle/units/Character.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "engine/core/Random.h"

UnitList& Weapon::EmptyUnits() {
    static UnitList empty;
    // Nobody may keep anything in it.
    empty.clear();
    return empty;
}

void Weapon::Init(Character* wielder) {
    // Set before the points are initialised, because some of them ask this weapon for its target
    // during their Init.
    characterAttack.Reset(wielder);
    damage.Init(0, kLargestStat);
    attackRange.Init(0, kLargestStat);
    attackSpeed.Init(0.2f, 2.5f);
    // Shared with the hooks: a projectile in flight delivers its strike after the weapon is gone.
    pendingStrikes_ = std::make_shared<std::vector<std::pair<float, bool>>>(
        attackPoints.size(), std::pair<float, bool>{0.0f, false});
    auto pending = pendingStrikes_;
    for (size_t i = 0; i < attackPoints.size(); ++i) {
        WeaponAttackPoint* point = attackPoints[i].Get();
        if (!point) continue;
        point->Init(this);
        point->onAttackStart.Add([pending, i](Weapon* w) {
            if (w && w->CharacterAttack() && w->CharacterAttack()->unitTarget)
                (*pending)[i] = w->GetTotalDamage();
        });
        point->onAttackHit.Add([pending, i](Weapon* w, Unit* target) {
            if (Character* wielder = w ? w->CharacterAttack() : nullptr) {
                // Life steal counts the damage stat, not the critical roll, and is rounded up: 41
                // damage at 5 percent gives 2.05, so 3 health.
                float steal =
                    w->damage.GetCurrentValue() * wielder->lifeSteal.GetCurrentValue() / 100;
                wielder->Heal(std::ceil(steal));
            }
            if (target) target->TakeDamage((*pending)[i].first, (*pending)[i].second);
        });
    }
}

void Weapon::ResetToDefault() {
    characterAttack.Reset();
    for (auto& p : attackPoints)
        if (WeaponAttackPoint* point = p.Get()) point->ResetToDefault();
    attackRange.Reset();
    damage.Reset();
    attackSpeed.Reset();
}

std::pair<float, bool> Weapon::GetTotalDamage() const {
    Character* wielder = characterAttack.Get();
    if (!wielder) return {0.0f, false};
    float d = damage.GetCurrentValue();
    float r = Random::Range(0.0f, 100.0f);
    float rate = wielder->criticalRate.GetCurrentValue();
    // With a rate of 20, a roll of 20 is still critical, and 40 damage at a criticalDamage of 150
    // becomes 60. The test for a rate above 0 keeps a roll of exactly 0 from being critical at
    // rate 0.
    if (rate > 0 && r <= rate) return {d * wielder->criticalDamage.GetCurrentValue() / 100, true};
    return {d, false};
}

Unit* Weapon::UnitTarget() const {
    Character* wielder = characterAttack.Get();
    return wielder ? wielder->unitTarget.Get() : nullptr;
}

UnitList& Weapon::Allies() const {
    Character* wielder = characterAttack.Get();
    return wielder && wielder->allies ? *wielder->allies : EmptyUnits();
}

UnitList& Weapon::Enemies() const {
    Character* wielder = characterAttack.Get();
    return wielder && wielder->enemies ? *wielder->enemies : EmptyUnits();
}

std::pair<float, bool> Weapon::PendingStrike(size_t pointIndex) const {
    if (!pendingStrikes_ || pointIndex >= pendingStrikes_->size()) return {0.0f, false};
    return (*pendingStrikes_)[pointIndex];
}
