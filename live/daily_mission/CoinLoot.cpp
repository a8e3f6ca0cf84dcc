/*
 * Answers one question about an enemy's loot, scanning it in list order and leaving the enemy
 * unchanged.
 */
#include "live/daily_mission/CoinLoot.h"

#include <limits>

#include "battle/units/Enemy.h"
#include "core/data/DataController.h"
#include "progression/loot/LootItem.h"

std::optional<float> CoinLoot::AmountOf(const Enemy& enemy) {
    const DataController* data = DataController::Instance();
    const Item* coin = data ? data->coin : nullptr;
    if (!coin) return std::nullopt;
    for (const LootItem& loot : enemy.lootItems) {
        // An entry without a type is passed over; it does not end the search.
        if (!loot.type || loot.type->item != coin) continue;
        Stat amount = loot.amountStat.CloneStat();
        amount.Init(0, std::numeric_limits<float>::max());
        return amount.GetCalculatedBaseValue();
    }
    return std::nullopt;
}
