/*
 * Subscribes to an enemy's death and then, on a successful roll, pays the amount of its first coin
 * loot once more.
 */
#include "cards/support/SupportCardSilkRoad.h"

#include "battle/units/Enemy.h"
#include "cards/support/SupportCardChance.h"
#include "core/utilities/Utilities.h"
#include "progression/loot/LootItem.h"
#include "progression/loot/LootKinds.h"

void SupportCardSilkRoad::Init(Unit* targetUnit, const std::vector<Unit*>&,
                               const std::vector<Unit*>&) {
    auto* enemy = dynamic_cast<Enemy*>(targetUnit);
    if (!enemy) return;
    // The handler keeps a Ref, not the bare pointer, so it can tell when the enemy object is gone.
    Ref<Enemy> dying(enemy);
    enemy->onDie.Add([this, dying] {
        Enemy* e = dying.Get();
        if (!e) return;
        for (LootItem& loot : e->lootItems) {
            const auto* coin = dynamic_cast<const LootCoin*>(loot.type);
            if (!coin) continue;
            const auto amount =
                Utilities::RoundTo<int64_t>(loot.amountStat.GetCalculatedBaseValue(), 0);
            if (SupportCardChance::WholeRoll(effectChance)) {
                // The drop starts at the enemy's attackTo point, or at the enemy itself without
                // one.
                UnitPoint* at = e->attackTo.Get();
                SpawnCoinDrop(coin, at ? at->GetTransform() : e->GetTransform(), amount);
            }
            // Leaves after the first coin entry whatever the roll gave: two coin entries still
            // mean one roll.
            return;
        }
    });
}

void SupportCardSilkRoad::SpawnCoinDrop(const LootCoin* coin, Transform* startPos,
                                        int64_t coinAmount) {
    if (coin) coin->SpawnCoinDrop(startPos, coinAmount);
}
