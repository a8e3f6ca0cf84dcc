/*
 * Drives one battle through the shared BattleController, whose status field decides what every
 * step may do. StartBattle checks the content, builds the field and sets the status to InProgress;
 * until then SpawnAlly, EndBattle and Tick do nothing. Tick plays the scripted army through
 * SpawnAlly, the same food-paying path other callers use. A base's onDie leads to EndBattle, which
 * moves the status on, stops food and waves, and then tells the listeners.
 */
#include "battle/session/BattleSession.h"

#include "battle/BattleUI.h"
#include "battle/campaign/Map.h"
#include "battle/campaign/Timeline.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/units/Ally.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"

bool BattleSession::StartBattle(const Timeline& timeline, int playerAge, int battleIndex) {
    BattleController* battle = BattleController::Instance();
    if (battle->status == BattleStatus::InProgress) {
        Log::Error("a battle is already running");
        return false;
    }
    // A negative index, one past the end and an empty slot all give null, so one check below
    // covers them.
    auto ageAt = [&](int i) -> const Age* {
        return i >= 0 && static_cast<size_t>(i) < timeline.ages.size() ? timeline.ages[i] : nullptr;
    };
    // The two ages can differ: with playerAge 2 and battleIndex 0, the allies and their base come
    // from ages[2], the map, enemy base and waves from ages[0].
    const Age* army = ageAt(playerAge);
    const Age* fought = ageAt(battleIndex);
    if (!army || !fought) {
        Log::Error("timeline {} has no age {} or battle {}", timeline.id, playerAge, battleIndex);
        return false;
    }
    // The content checks come before the first Instantiate, so a refused start leaves nothing
    // half-built in the scene.
    if (!fought->map || !army->baseAllyUnit || !fought->baseEnemyUnit || army->allies.empty()) {
        Log::Error("battle {} of timeline {} lacks its map, a base or an army", battleIndex,
                   timeline.id);
        return false;
    }
    GameObject* maps = battle->mapsTransform ? battle->mapsTransform->GetGameObject() : nullptr;
    Map* map = Instantiate(fought->map, maps);
    battle->map.Reset(map);
    Transform* bases = battle->basesTransform.Get();
    auto* allyBase =
        dynamic_cast<BaseAlly*>(army->baseAllyUnit->Spawn(map->baseAllyPos->Position(), bases, 0));
    auto* enemyBase = dynamic_cast<BaseEnemy*>(
        fought->baseEnemyUnit->Spawn(map->baseEnemyPos->Position(), bases, 0));
    battle->baseAlly.Reset(allyBase);
    battle->baseEnemy.Reset(enemyBase);
    if (enemyBase)
        if (HealthBar* bar = enemyBase->healthBar.Get())
            bar->SetAmountText(enemyBase->health.GetCalculatedBaseValue());
    // The callbacks hold this Ref and test it on each call, so a death raised after the session is
    // gone is skipped.
    Ref<BattleSession> self(this);
    if (allyBase)
        allyBase->onDie.Add([self] {
            if (BattleSession* s = self.Get()) s->EndBattle(BattleStatus::Lose);
        });
    if (enemyBase)
        enemyBase->onDie.Add([self] {
            if (BattleSession* s = self.Get()) s->EndBattle(BattleStatus::Win);
        });
    battle->ShowBattleUI(GetTransform());
    battle->ScanPathGraph();
    battle->alliesJoinBattle = army->allies;
    battle->enemiesJoinBattle = fought->enemies;
    army_ = army->allies;
    nextKind_ = 0;
    enemiesKilled = alliesSpawned = enemiesSpawned = 0;
    battle->status = BattleStatus::InProgress;
    startTime_ = Time::GameTime();
    // A negative end time means "still running" to BattleSeconds.
    endTime_ = -1;
    battle->ChangeFood(startingFood);
    battle->StartFoodProductionProcess(foodProduction);
    std::vector<EnemyWave> waves;
    if (fought->enemyWave)
        waves = fought->enemyWave->enemyWaves;
    else
        Log::Warning("battle {} of timeline {} has no enemy waves", battleIndex, timeline.id);
    battle->StartSpawnEnemy(fought->enemies, waves, nullptr, [self](Enemy* enemy) {
        BattleSession* s = self.Get();
        if (!s) return;
        ++s->enemiesSpawned;
        enemy->onDie.Add([self] {
            if (BattleSession* s2 = self.Get()) ++s2->enemiesKilled;
        });
    });
    return true;
}

Ally* BattleSession::SpawnAlly(int kind) {
    BattleController* battle = BattleController::Instance();
    if (battle->status != BattleStatus::InProgress || kind < 0 ||
        static_cast<size_t>(kind) >= army_.size() || !army_[kind])
        return nullptr;
    // The cost is read once, so the amount checked is the amount paid. With 10 food and a cost of
    // 4, two calls succeed and the third returns null with 2 left.
    const int64_t cost = army_[kind]->foodToSummon.GetCalculatedValue();
    if (battle->CurrentFood() < cost) return nullptr;
    battle->ChangeFood(-cost);
    auto* ally = dynamic_cast<Ally*>(
        army_[kind]->Spawn(battle->AllySpawnPosition(), battle->charactersTransform.Get(), 0));
    if (ally) ++alliesSpawned;
    return ally;
}

void BattleSession::EndBattle(BattleStatus result) {
    BattleController* battle = BattleController::Instance();
    if (battle->status != BattleStatus::InProgress) return;
    if (result != BattleStatus::Win && result != BattleStatus::Lose) return;
    // Set before any unit is notified: a base death raised by the steps below re-enters EndBattle
    // and stops at the status check.
    battle->status = result;
    endTime_ = Time::GameTime();
    battle->StopFoodProductionProcess();
    battle->StopSpawnEnemy();
    // The loop walks a copy, so a unit may leave the controller's lists during its OnBattleFinish
    // without breaking the iteration.
    std::vector<Unit*> everyone = battle->allies;
    everyone.insert(everyone.end(), battle->enemies.begin(), battle->enemies.end());
    for (Unit* u : everyone)
        if (IsAlive(u)) u->OnBattleFinish();
    battle->allies.clear();
    battle->enemies.clear();
    BaseUnit* loser = result == BattleStatus::Win ? static_cast<BaseUnit*>(battle->baseEnemy.Get())
                                                  : static_cast<BaseUnit*>(battle->baseAlly.Get());
    // The fallen base is already gone from the controller; find it among the bases.
    if (!loser && battle->basesTransform)
        for (GameObject* child : battle->basesTransform->GetGameObject()->Children()) {
            BaseUnit* b = child->GetComponent<BaseUnit>();
            if (b && b->isDeath) loser = b;
        }
    if (loser) loser->OnDestruction(nullptr);
    Log::Info("battle ended: {} after {:.1f} s, {} enemies killed",
              result == BattleStatus::Win ? "win" : "lose", BattleSeconds(), enemiesKilled);
    // Comes last, so listeners find the final status, the stopped clock and the emptied unit
    // lists.
    onBattleEnd.Invoke(result);
}

BattleStatus BattleSession::Status() const {
    return BattleController::Instance()->status;
}

double BattleSession::BattleSeconds() const {
    return (endTime_ >= 0 ? endTime_ : Time::GameTime()) - startTime_;
}

// With costs 2, 3 and 5 and 7 food, one check spawns kinds 0 and 1, then stops at kind 2 with 2
// food left. It keeps waiting for kind 2, though kind 0 is affordable.
void BattleSession::Tick() {
    if (!autoSpawnAllies || army_.empty() || Status() != BattleStatus::InProgress) return;
    sinceSpawnCheck_ += Time::DeltaTime();
    if (sinceSpawnCheck_ < autoSpawnInterval) return;
    sinceSpawnCheck_ = 0;
    // One at a time, in turn, so the army mixes the kinds; wait for the food of the next one.
    while (SpawnAlly(static_cast<int>(nextKind_ % army_.size())))
        nextKind_ = (nextKind_ + 1) % army_.size();
}
