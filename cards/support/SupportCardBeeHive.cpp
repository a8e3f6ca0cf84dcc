/*
 * Sends the hive's waves and gives each bee its looks, stats and life span. The runtime's timer
 * calls OnCooldownTriggered, which starts a wave routine; that routine spawns the bees one by one,
 * registers them with the runtime and finally tells it to watch them. Each bee then has two
 * routines of its own, one for appearing and one for its end. The routines run on the battle
 * controller, as the card is shared content and not a scene object.
 */
#include "cards/support/SupportCardBeeHive.h"

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "battle/weapons/Weapon.h"
#include "cards/support/BeeHiveRuntime.h"
#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardSpawn.h"
#include "engine/core/Random.h"
#include "engine/log/Log.h"

void SupportCardBeeHive::OnSupportCardPicked() {
    if (!beeHiveTemplate) return;
    Transform* parent = SupportCardSpawn::CharactersParent();
    if (GameObject* hive =
            BattlePool::Spawn(*beeHiveTemplate, parent ? parent->GetGameObject() : nullptr))
        hive->GetTransform()->SetPosition({0, 0, 0});
}

std::unique_ptr<CooldownSupportCardRuntime> SupportCardBeeHive::CreateRuntime() {
    return std::make_unique<BeeHiveRuntime>(this);
}

void SupportCardBeeHive::OnCooldownTriggered(const std::vector<Unit*>&, const std::vector<Unit*>&) {
    SupportCardController* cards = SupportCardController::CachedInstance();
    // Without a runtime of this card nothing would track the bees or time the next wave, so no
    // wave is sent.
    if (cards && cards->GetRuntime<BeeHiveRuntime>(this)) SpawnBees();
}

void SupportCardBeeHive::SpawnBees() {
    SupportCardController* cards = SupportCardController::CachedInstance();
    BattleController* battle = BattleController::CachedInstance();
    if (!cards || !battle || !cards->GetRuntime<BeeHiveRuntime>(this)) return;
    if (!battle->IsActiveAndEnabled()) return;
    // The upper bound is excluded, so split is 0, 1 or 2 and the player gets 1, 2 or 3 bees, the
    // enemy 3, 2 or 1. Neither side goes without.
    const int split = Random::Range(0, 3);
    battle->StartRoutine(SpawnWave(this, split + 1, kBeesPerWave - (split + 1)));
}

// The card is held as a bare pointer across the waits, so it must outlive the wave.
Routine SupportCardBeeHive::SpawnWave(SupportCardBeeHive* card, int playerBees, int enemyBees) {
    for (int i = 0; i < playerBees + enemyBees; ++i) {
        // The first bee comes at once and the fourth after 3 x 0.2 = 0.6 s.
        if (i > 0) co_await WaitForSeconds(kSpawnInterval);
        BattleController* battle = BattleController::CachedInstance();
        if (!battle) co_return;
        if (battle->alliesJoinBattle.empty() || !battle->alliesJoinBattle[0]) {
            Log::Warning("Bee Hive: the battle has no first ally kind to model the bees on");
            // Skips the bee but not the end of the routine: tracking still starts, so the hive
            // goes into its pause and tries again later instead of stopping for good.
            continue;
        }
        card->SpawnBee(i < playerBees, battle->alliesJoinBattle[0]);
    }
    // Tracking starts only after the last spawn. Started earlier, a first bee that died quickly
    // would empty the list and begin the pause in the middle of the wave.
    if (SupportCardController* cards = SupportCardController::CachedInstance())
        if (BeeHiveRuntime* runtime = cards->GetRuntime<BeeHiveRuntime>(card))
            runtime->StartBeeLifetimeTracking();
}

Character* SupportCardBeeHive::SpawnBee(bool playerSide, const Character* model) {
    const Character* beeTemplate = playerSide ? static_cast<const Character*>(beeAllyTemplate)
                                              : static_cast<const Character*>(beeEnemyTemplate);
    if (!beeTemplate) return nullptr;
    BattleController* battle = BattleController::CachedInstance();
    Unit* spawned =
        beeTemplate->Spawn(GetCenterSpawnPosition(battle), SupportCardSpawn::CharactersParent(), 0);
    // The cast checks that the template really made a fighter of the wanted side; the result is
    // null otherwise.
    Character* bee = playerSide ? static_cast<Character*>(dynamic_cast<Ally*>(spawned))
                                : static_cast<Character*>(dynamic_cast<Enemy*>(spawned));
    if (!bee) return nullptr;
    PlayBeeAppear(bee);
    SetupBeeStats(bee, model);
    if (SupportCardController* cards = SupportCardController::CachedInstance())
        if (BeeHiveRuntime* runtime = cards->GetRuntime<BeeHiveRuntime>(this)) runtime->AddBee(bee);
    // The life starts at the spawn, so the 1.333 s of appearing are part of the 15 s and leave
    // about 13.7 s to fight.
    StartBeeLifetime(bee);
    return bee;
}

Vector3 SupportCardBeeHive::GetCenterSpawnPosition(BattleController*) {
    return SupportCardSpawn::CenterSpawnPoint();
}

void SupportCardBeeHive::PlayBeeAppear(Character* bee) {
    BattleController* battle = BattleController::CachedInstance();
    if (!bee || !battle || !battle->IsActiveAndEnabled()) return;
    // Switched off while it appears; BeeAppear switches it on again. Both sit behind the same
    // check, since a bee switched off without that routine would stay off.
    bee->SetEnabled(false);
    bee->SetAnimation(0, "appear", false);
    battle->StartRoutine(BeeAppear(UnitLife(bee)));
}

Routine SupportCardBeeHive::BeeAppear(UnitLife bee) {
    co_await WaitForSeconds(kAppearSeconds);
    // The bee may have died or gone during the wait. UnitLife stands for one life of a unit, so
    // the bee is asked for again rather than kept as a pointer.
    auto* live = bee.As<Character>();
    if (!live || live->isDeath) co_return;
    live->SetEnabled(true);
    live->SetAnimation(0, "idle", true);
}

// Copies strength from the model onto a bee that is already spawned. Every weapon gets the model's
// best weapon damage, while attack speed goes weapon by weapon at one and a half times the
// model's: 1.2 becomes 1.8. A weapon without a counterpart keeps its own attack speed.
void SupportCardBeeHive::SetupBeeStats(Character* bee, const Character* model) {
    if (!bee || !model) return;
    const float damage = model->MaxWeaponDamage();
    for (size_t i = 0; i < bee->weapons.size(); ++i) {
        Weapon* weapon = bee->weapons[i].Get();
        if (!weapon) continue;
        weapon->damage.ResetBaseValue(damage, 0, kLargestStat);
        // Checked: the model may have fewer weapons than the bee.
        const Weapon* own = i < model->weapons.size() ? model->weapons[i].Get() : nullptr;
        if (own)
            weapon->attackSpeed.ResetBaseValue(1.5f * CalculatedOf(own->attackSpeed, 0.2f, 2.5f),
                                               0.2f, 2.5f);
    }
    bee->moveSpeed.ResetBaseValue(CalculatedOf(model->moveSpeed, 0.033f, kLargestStat), 0.033f,
                                  kLargestStat);
}

void SupportCardBeeHive::StartBeeLifetime(Character* bee) const {
    BattleController* battle = BattleController::CachedInstance();
    if (!bee || !battle || !battle->IsActiveAndEnabled()) return;
    // The duration is passed by value, so the routine does not need the card while it waits.
    battle->StartRoutine(BeeLifetime(disappearDuration, UnitLife(bee)));
}

Routine SupportCardBeeHive::BeeLifetime(float disappear, UnitLife bee) {
    co_await WaitForSeconds(kBeeLifetime);
    auto* live = bee.As<Character>();
    if (!live || live->isDeath) co_return;
    // Stops the bee while it vanishes. Nothing here marks it dead, so it still counts for its wave
    // during this time.
    live->SetEnabled(false);
    live->SetAnimation(0, "disappear", false);
    co_await WaitForSeconds(disappear);
    // Asked for again after the second wait, as the bee may be gone by now. It is switched on
    // before it is despawned, so that it does not leave in the switched-off state.
    if ((live = bee.As<Character>())) {
        live->SetEnabled(true);
        live->DespawnCharacter();
    }
}
