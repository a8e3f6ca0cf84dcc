/*
 * Hooks the death of each enemy the card is applied to and spawns weaker fighters where it fell.
 * The number and the spread of the bugs come from the dying enemy, their strength from the
 * battle's first enemy kind.
 */
#include "cards/support/SupportCardBugCave.h"

#include "battle/BattleController.h"
#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "battle/weapons/Weapon.h"
#include "cards/support/SupportCardSpawn.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"

void SupportCardBugCave::Init(Unit* targetUnit, const std::vector<Unit*>&,
                              const std::vector<Unit*>&) {
    auto* enemy = dynamic_cast<Enemy*>(targetUnit);
    if (!enemy) return;
    Ref<Enemy> dying(enemy);
    // The handler captures the card itself, so the card must outlive the enemies it was applied
    // to. The enemy is held by reference and tested when the event fires.
    enemy->onDie.Add([this, dying] {
        if (Enemy* e = dying.Get()) SpawnBugs(e);
    });
}

void SupportCardBugCave::SpawnBugs(Enemy* enemy) const {
    BattleController* battle = BattleController::CachedInstance();
    if (!battle || !bugTemplate) return;
    if (battle->enemiesJoinBattle.empty() || !battle->enemiesJoinBattle[0]) {
        Log::Warning("Bug Cave: the battle has no enemy kind to model the bugs on");
        return;
    }
    const Enemy* model = battle->enemiesJoinBattle[0];
    // A first kind with 200 health and a best weapon damage of 30 gives bugs with 100 health and
    // 15 damage.
    const float health = 0.5f * CalculatedOf(model->health, 0, kLargestStat);
    const float damage = 0.5f * model->MaxWeaponDamage();
    const float s = enemy->size.GetCurrentValue();
    const Vector3 center = enemy->CenterPosition();
    // Index 0 leaves one bug, index 2 leaves three.
    for (int i = 0; i < enemy->id + 1; ++i) {
        // With a size of 0.8 a bug lands up to 0.8 to the left of the enemy's centre, never to the
        // right, and up to 0.8 above or below it.
        const Vector3 at{center.x + Random::Range(-s, 0.0f), center.y + Random::Range(-s, s), 0};
        auto* bug = SpawnAs<Character>(bugTemplate, at, SupportCardSpawn::CharactersParent(), 0);
        if (!bug) continue;
        // Written to the spawned bug, not to the template, which is shared by all spawns.
        bug->health.ResetBaseValue(health, 0, kLargestStat);
        for (const Ref<Weapon>& w : bug->weapons)
            if (Weapon* weapon = w.Get()) weapon->damage.ResetBaseValue(damage, 0, kLargestStat);
    }
}
