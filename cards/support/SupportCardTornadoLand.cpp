/*
 * Sends one pooled tornado per trigger from a randomly chosen base to the opposite one, handing it
 * the card's duration and chance.
 */
#include "cards/support/SupportCardTornadoLand.h"

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "battle/campaign/Map.h"
#include "cards/support/SupportCardSpawn.h"
#include "cards/support/Tornado.h"
#include "engine/core/Random.h"

void SupportCardTornadoLand::OnCooldownTriggered(const std::vector<Unit*>&,
                                                 const std::vector<Unit*>&) {
    BattleController* battle = BattleController::CachedInstance();
    Map* map = battle ? battle->map.Get() : nullptr;
    // Checked before the spawn, so no copy is taken from the pool without a route.
    if (!tornadoTemplate || !map || !map->baseAllyPos || !map->baseEnemyPos) return;
    // One draw settles both ends, so they cannot be the same base: 0.7 starts at the allies, 0.5
    // at the enemies.
    const bool fromAllies = Random::Value() > 0.5f;
    const Vector3 start = (fromAllies ? map->baseAllyPos : map->baseEnemyPos)->Position();
    const Vector3 end = (fromAllies ? map->baseEnemyPos : map->baseAllyPos)->Position();
    Transform* parent = SupportCardSpawn::VfxParent();
    auto* tornado = BattlePool::Spawn(tornadoTemplate, parent ? parent->GetGameObject() : nullptr);
    if (!tornado) return;
    // Placed before Init, so the tornado already stands at its start when it receives its
    // destination.
    tornado->GetTransform()->SetPosition(start);
    tornado->Init(end, travelDuration, captureChance);
}
