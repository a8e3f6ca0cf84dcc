/*
 * Rolls for a suicide soldier, spawns it at the ally spawn point and models it on the first ally
 * kind of the battle. The model is checked before the spawn, so a false return for a missing model
 * leaves no soldier behind.
 */
#include "cards/support/SupportCardRushSite.h"

#include "battle/BattleController.h"
#include "battle/units/Ally.h"
#include "battle/weapons/Weapon.h"
#include "cards/support/SupportCardChance.h"
#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardSpawn.h"
#include "engine/log/Log.h"

bool SupportCardRushSite::SpawnSuicideSoldier() {
    if (!SupportCardChance::FloatRoll(effectChance)) return false;
    BattleController* battle = BattleController::CachedInstance();
    if (!battle || !suicideSoldierTemplate) return false;
    if (battle->alliesJoinBattle.empty() || !battle->alliesJoinBattle[0]) {
        Log::Warning("Rush Site: the battle has no first ally kind to model the soldier on");
        return false;
    }
    const Ally* model = battle->alliesJoinBattle[0];
    auto* soldier = SpawnAs<Ally>(suicideSoldierTemplate, SupportCardSpawn::AllySpawnPoint(),
                                  SupportCardSpawn::CharactersParent(), 0);
    if (!soldier) return false;
    // The strike deals what the soldier can take.
    const float h = CalculatedOf(model->health, 0, kLargestStat);
    // One number serves both stats: a model of 120 health gives a soldier of 120 base health whose
    // weapons each get 120 base damage.
    soldier->health.ResetBaseValue(h, 0, kLargestStat);
    for (const Ref<Weapon>& w : soldier->weapons)
        if (Weapon* weapon = w.Get()) weapon->damage.ResetBaseValue(h, 0, kLargestStat);
    // Comes after the base values are set, so the cards start from the soldier's final ones.
    if (SupportCardController* cards = SupportCardController::CachedInstance())
        cards->InitCardsForUnit(soldier, battle->allies, battle->enemies);
    return true;
}
