// Dodge Master: allies dodge more, and every dodge stacks a damage bonus on their weapons.
#pragma once

#include <cstdint>

#include "cards/support/SupportCard.h"

class Character;

class SupportCardDodgeMaster : public SupportCard {
public:
    float dodgeRateBonus = 0;
    // Percent per dodge.
    float damageBonusPerStack = 0;
    int32_t maxDamageBonusStack = 0;

    void Init(Unit* targetUnit, const std::vector<Unit*>& allies,
              const std::vector<Unit*>& enemies) override;
    void OnDodgeSuccess(Character* character) const;
};
