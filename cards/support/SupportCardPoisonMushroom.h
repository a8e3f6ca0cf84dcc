// Poison Mushroom: an ally's strike may poison the enemy it hits, stacking, each stack
// restarting the poison's time. Attack point i of weapon i carries the hook.
#pragma once

#include <cstdint>

#include "cards/support/SupportCard.h"

class Vfx;
class Weapon;

class SupportCardPoisonMushroom : public SupportCard {
public:
    const Vfx* poisonVfxTemplate = nullptr;
    float effectChance = 20;
    // Percent of the target's health per tick.
    float poisonDamagePercent = 1;
    float poisonInterval = 2;
    float poisonDuration = 10;
    int32_t maxPoisonStack = 5;

    void Init(Unit* targetUnit, const std::vector<Unit*>& allies,
              const std::vector<Unit*>& enemies) override;
    void ApplyPoisonEffect(Weapon* weaponAttack, Unit* unitTarget) const;
};
