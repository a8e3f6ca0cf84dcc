// An enemy fighter: joins the enemy side, faces left, and vanishes silently when the battle is
// won.
#pragma once

#include <vector>

#include "battle/units/Character.h"
#include "progression/loot/LootItem.h"

class Enemy : public Character {
public:
    // What the enemy drops; each entry hooks the enemy when it initialises.
    std::vector<LootItem> lootItems;

    void Init() override;
    void OnBattleFinish() override;
    void CheckRotation() override;
};
