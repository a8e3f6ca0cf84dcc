// Crystal Mine: an enemy fighter that dies may leave gems for the battle's win (2, 4 or 6 by
// its kind); an enemy base leaves none.
#pragma once

#include <cstdint>

#include "cards/support/SupportCard.h"

class SupportCardCrystalMine : public SupportCard {
public:
    int32_t effectChance = 29;

    void Init(Unit* targetUnit, const std::vector<Unit*>& allies,
              const std::vector<Unit*>& enemies) override;
    static int GetGemAmountByUnitType(const Unit* unit);

private:
    void OnEnemyDie(Unit* unit) const;
};
