// The player's fighters, and the enemy side's: which lists they join, which way they face and
// how they react when the battle ends.
#pragma once

#include <cstdint>

#include "battle/units/Character.h"
#include "core/data/ItemStack.h"
#include "core/stats/ModifiableValue.h"

class Ally : public Character {
public:
    // The food a spawn of this kind costs.
    ModifiableValue<int64_t> foodToSummon;
    // The coins that unlock this kind for the current age.
    ItemStack price;

    void Init() override;
    void OnBattleFinish() override;
    void CheckRotation() override;
};
