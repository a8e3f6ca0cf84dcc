/*
 * Hooks the attack points of an ally's weapons so that a landed strike can put a stacking damage
 * over time on the enemy it hit. Init subscribes, and each later hit runs ApplyPoisonEffect, which
 * reads the card's numbers at that moment.
 */
#include "cards/support/SupportCardPoisonMushroom.h"

#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "cards/support/SupportCardChance.h"

void SupportCardPoisonMushroom::Init(Unit* targetUnit, const std::vector<Unit*>&,
                                     const std::vector<Unit*>&) {
    auto* ally = dynamic_cast<Ally*>(targetUnit);
    if (!ally) return;
    for (size_t i = 0; i < ally->weapons.size(); ++i) {
        Weapon* weapon = ally->weapons[i].Get();
        // One point per weapon is hooked: weapon 0 at point 0, weapon 1 at point 1. A weapon with
        // too few points is skipped.
        if (!weapon || i >= weapon->attackPoints.size()) continue;
        if (WeaponAttackPoint* point = weapon->attackPoints[i].Get())
            point->onAttackHit.Add(
                [this](Weapon* w, Unit* target) { ApplyPoisonEffect(w, target); });
    }
}

void SupportCardPoisonMushroom::ApplyPoisonEffect(Weapon*, Unit* unitTarget) const {
    auto* enemy = dynamic_cast<Enemy*>(unitTarget);
    if (!enemy || !enemy->GetGameObject()->ActiveInHierarchy() || enemy->isDeath) return;
    if (!SupportCardChance::FloatRoll(effectChance)) return;
    // Scales with the victim: at 1 percent, 500 health gives 5 damage.
    const float damage = enemy->health.GetCalculatedBaseValue() * poisonDamagePercent / 100.0f;
    enemy->OnTakeDamageOverTimeWithStack("Support_Card_Poison_Mushroom", poisonInterval,
                                         poisonDuration, poisonVfxTemplate, damage, false,
                                         maxPoisonStack, true);
}
