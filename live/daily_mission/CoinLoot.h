// The coins one enemy kind drops, as the daily content reads it: its first loot entry that pays
// the coin item, computed on a copy of the amount within [0, the largest float].
#pragma once

#include <optional>

class Enemy;

class CoinLoot {
public:
    // None when the enemy drops no coins (or there is no coin item).
    static std::optional<float> AmountOf(const Enemy& enemy);
};
