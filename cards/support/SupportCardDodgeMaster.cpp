/*
 * Raises an ally's dodge rate when the card reaches it, then listens to its dodges and adds a
 * damage bonus to its weapons after each one.
 */
#include "cards/support/SupportCardDodgeMaster.h"

#include "battle/units/Ally.h"
#include "battle/weapons/Weapon.h"

void SupportCardDodgeMaster::Init(Unit* targetUnit, const std::vector<Unit*>&,
                                  const std::vector<Unit*>&) {
    auto* ally = dynamic_cast<Ally*>(targetUnit);
    if (!ally) return;
    // The stack argument is 1 here, while the damage bonus below passes maxDamageBonusStack.
    ally->AddStatTemporaryModifier(&ally->dodgeRate, "Support_Card_Dodge_Master_Dodge",
                                   dodgeRateBonus, kLargestStat, 0, kLargestStat, false,
                                   ModifierType::Flat, 1, {});
    ally->onDodgeSuccess.Add([this](Character* character) { OnDodgeSuccess(character); });
}

void SupportCardDodgeMaster::OnDodgeSuccess(Character* character) const {
    if (!character) return;
    // The weapons are read at every dodge, so one gained after Init is included from the next
    // dodge on.
    for (const Ref<Weapon>& w : character->weapons)
        if (Weapon* weapon = w.Get())
            character->AddStatTemporaryModifier(&weapon->damage, "Support_Card_Dodge_Master_Damage",
                                                damageBonusPerStack, kLargestStat, 0, kLargestStat,
                                                false, ModifierType::PercentAdd,
                                                maxDamageBonusStack, {});
}
