/*
 * Spreads crystals over the field from one routine that owns the whole timing. Each turn picks a
 * point, creates a crystal there and starts it; the crystal then runs on its own while the shower
 * waits for its next turn.
 */
#include "cards/support/CrystalRain.h"

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "battle/campaign/Map.h"
#include "cards/support/CrystalFall.h"
#include "cards/support/SupportCardSpawn.h"
#include "engine/core/Random.h"

void CrystalRain::SpawnCrystalFall() {
    if (IsActiveAndEnabled()) StartRoutine(Shower());
}

Routine CrystalRain::Shower() {
    // The wait before the loop and the one after each turn add up to 21 x 0.5 = 10.5 s from the
    // start to the return to the pool.
    co_await WaitForSeconds(kInterval);
    for (int i = 0; i < kCrystals; ++i) {
        // Looked up anew each turn, since the battle or its map may have changed during the wait.
        // A turn without them drops its crystal but still takes its half second.
        BattleController* battle = BattleController::CachedInstance();
        Map* map = battle ? battle->map.Get() : nullptr;
        if (map && crystalFallTemplate && map->baseAllyPos && map->baseEnemyPos &&
            map->lowerBoundPos && map->upperBoundPos) {
            // With bases at x = -5 and 5 the crystals land between -4.3 and 4.3.
            const float x = Random::Range(map->baseAllyPos->Position().x + kBaseMargin,
                                          map->baseEnemyPos->Position().x - kBaseMargin);
            const float lower = map->lowerBoundPos->Position().y;
            const float upper = map->upperBoundPos->Position().y;
            // Sorting the two bounds makes the range valid whichever marker stands higher.
            const float y = Random::Range(std::min(lower, upper), std::max(lower, upper));
            Transform* parent = SupportCardSpawn::CharactersParent();
            if (CrystalFall* crystal =
                    Instantiate(crystalFallTemplate, parent ? parent->GetGameObject() : nullptr)) {
                crystal->GetTransform()->SetPosition({x, y, 0});
                crystal->Init();
            }
        }
        co_await WaitForSeconds(kInterval);
    }
    // Back to the pool it came from, ready for the next trigger.
    BattlePool::Despawn(GetGameObject());
}
