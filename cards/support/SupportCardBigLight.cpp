/*
 * Rolls once for each new ally and makes the lucky ones bigger and stronger. The failure count on
 * the card links the rolls: a miss raises it, a success or a forced win sets it back to 0.
 */
#include "cards/support/SupportCardBigLight.h"

#include "battle/units/Ally.h"
#include "battle/weapons/Weapon.h"
#include "cards/support/SupportCardChance.h"

namespace {
// One id for the size, health and damage effects of this card.
constexpr const char* kEffectId = "Support_Card_Big_Light";
}

void SupportCardBigLight::Init(Unit* targetUnit, const std::vector<Unit*>&,
                               const std::vector<Unit*>&) {
    auto* ally = dynamic_cast<Ally*>(targetUnit);
    if (!ally) return;
    // After six misses the first test fails, so the seventh ally wins without a roll.
    if (consecutiveFailures < kMaxFailures && !SupportCardChance::WholeRoll(effectChance)) {
        consecutiveFailures += 1;
        return;
    }
    ApplyBigLight(ally);
    consecutiveFailures = 0;
}

void SupportCardBigLight::ApplyBigLight(Ally* ally) {
    if (!ally) return;
    // The values are percentages: 50 makes a size of 1 into 1.5, and 25 takes 200 health to 250.
    ally->ScaleOverTime(kEffectId, 50, kLargestStat, ModifierType::PercentAdd);
    ally->AddStatTemporaryModifier(&ally->health, kEffectId, 25, kLargestStat, 0, kLargestStat,
                                   false, ModifierType::PercentAdd, 1, {});
    for (const Ref<Weapon>& w : ally->weapons)
        if (Weapon* weapon = w.Get())
            ally->AddStatTemporaryModifier(&weapon->damage, kEffectId, 25, kLargestStat, 0,
                                           kLargestStat, false, ModifierType::PercentAdd, 1, {});
}
