// A reward chest of an age's battle, earned by playing it and collected once.
#pragma once

#include <string>
#include <vector>

#include "core/data/ItemStack.h"

class BattleChest {
public:
    std::string id;
    std::vector<ItemStack> rewards;

    // "Battle_Rewards_" + id + "_Can_Collect", text boolean, default false.
    bool CanCollect() const;
    void SetCanCollect(bool value);
    // "Battle_Rewards_" + id + "_Collected", text boolean, default false.
    bool Collected() const;
    void SetCollected(bool value);
};
