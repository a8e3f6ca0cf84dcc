// Silk Road: an enemy that dies may pay its coins a second time, on top of its own loot.
#pragma once

#include <cstdint>

#include "cards/support/SupportCard.h"

class LootCoin;
class Transform;

class SupportCardSilkRoad : public SupportCard {
public:
    int32_t effectChance = 29;

    void Init(Unit* targetUnit, const std::vector<Unit*>& allies,
              const std::vector<Unit*>& enemies) override;
    // Adds the coins to the battle and sends a coin drop to the counter (the coin loot's own
    // drop and counter).
    static void SpawnCoinDrop(const LootCoin* coin, Transform* startPos, int64_t coinAmount);
};
