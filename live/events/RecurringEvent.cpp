/*
 * Runs the battle side of a recurring event: a bonus enemy that may join a battle and drops the
 * event's resource, and a flying panel bought with event score. SpawnEnemy and ShowFlyingPanel
 * each stop their previous routine and start a new one if the battle is eligible. Both routines
 * wait first and then check that a battle is in progress. Deactivation stops them together with
 * the countdown.
 */
#include "live/events/RecurringEvent.h"

#include <algorithm>
#include <string>

#include "battle/BattleController.h"
#include "battle/popups/FlyingRewardPanel.h"
#include "battle/units/Enemy.h"
#include "battle/units/UnitEffect.h"
#include "core/data/DataController.h"
#include "core/time/TimeController.h"
#include "core/ui/UIController.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/store/KeyValueStore.h"
#include "progression/items/Resource.h"

const UnlockCondition* RecurringEvent::Gate() const {
    return unlockCondition;
}

int64_t RecurringEvent::SecondsLeft() const {
    if (!unlockCondition) return 0;
    const DateTime end = Utilities::ParseDateTime(unlockCondition->timeEnd);
    TimeController* clock = TIME_CONTROLLER();
    // The game's clock comes first, with the system time as a fallback. The result isn't clamped,
    // so it is negative once the end has passed.
    const DateTime now = clock ? clock->GetDateTimeNow() : DateTime::Now();
    return static_cast<int64_t>((end - now).TotalSeconds());
}

int RecurringEvent::EnemySpawnPercent() const {
    // Stored under the event's id, so each event keeps a chance of its own between battles.
    return KeyValueStore::GetInt(id + "_Enemy_Character_Spawn_Percent", kDefaultEnemySpawnPercent);
}

void RecurringEvent::SetEnemySpawnPercent(int value) {
    if (Unlocked()) KeyValueStore::SetInt(id + "_Enemy_Character_Spawn_Percent", value);
}

void RecurringEvent::Init() {
    const bool unlocked = Unlocked();
    if (GameObject* button = eventButton.Get()) button->SetActive(unlocked);
    if (unlocked)
        StartCountDownTime();
    else
        StopCountDownTime();
}

void RecurringEvent::OnDeactivated() {
    StopCountDownTime();
    StopSpawnEnemy();
    StopShowFlyingPanel();
    GameEvent::OnDeactivated();
}

bool RecurringEvent::EligibleBattle(int battleIdChoose) const {
    // Without a data controller the age counts as 0.
    DataController* data = DATA();
    // A replay of an earlier age's battle earns nothing of the event.
    return Unlocked() && battleIdChoose >= (data ? data->CurrentAge() : 0);
}

void RecurringEvent::SpawnEnemy(const std::vector<EnemyWave>& enemyWaves, int battleIdChoose) {
    StopSpawnEnemy();
    if (!EligibleBattle(battleIdChoose) || !IsActiveAndEnabled()) return;
    spawnEnemyRoutine = StartRoutine(SpawnEnemyRoutine(enemyWaves));
}

void RecurringEvent::StopSpawnEnemy() {
    StopRoutine(spawnEnemyRoutine);
}

// Takes the waves by value: the routine goes on after SpawnEnemy has returned, when the caller's
// list may be gone.
Routine RecurringEvent::SpawnEnemyRoutine(std::vector<EnemyWave> enemyWaves) {
    const int count = Random::Range(1, 3);
    double delay = 1;
    // The enemy comes 1 s after the cooldowns of the first few waves: with a count of 2 and
    // cooldowns of 5 and 8 the wait is 14 s. A shorter wave list simply adds less.
    for (int i = 0; i < count && static_cast<size_t>(i) < enemyWaves.size(); ++i)
        delay += enemyWaves[i].timeCoolDown;
    co_await WaitForSeconds(delay);
    BattleController* battle = BattleController::CachedInstance();
    // The battle may have ended during the wait; the chance then stays as it was.
    if (!battle || battle->status != BattleStatus::InProgress) {
        spawnEnemyRoutine.Reset();
        co_return;
    }
    const int roll = Random::Range(0, 100);
    // A miss raises the stored chance for the next battle, and a hit puts it back to the default.
    // At 30 percent a roll of 30 spawns the enemy and a roll of 31 misses.
    if (roll > EnemySpawnPercent()) {
        SetEnemySpawnPercent(EnemySpawnPercent() + kMissedSpawnPercentStep);
        spawnEnemyRoutine.Reset();
        co_return;
    }
    SetEnemySpawnPercent(kDefaultEnemySpawnPercent);
    if (enemyTemplate) {
        Transform* parent = battle->charactersTransform.Get();
        Unit* spawned = enemyTemplate->Spawn(battle->EnemySpawnPosition(), parent, 0);
        if (auto* enemy = dynamic_cast<Enemy*>(spawned)) {
            Ref<RecurringEvent> self(this);
            Ref<Enemy> enemyRef(enemy);
            // The enemy can die after this routine has ended, so the callback holds Refs and does
            // nothing if the event is gone.
            enemy->onDie.Add([self, enemyRef] {
                if (RecurringEvent* live = self.Get()) live->OnBonusEnemyDie(enemyRef.Get());
            });
        }
    }
    spawnEnemyRoutine.Reset();
}

void RecurringEvent::OnBonusEnemyDie(Enemy* enemy) {
    const int amount = Random::Range(3, 6);
    // Not logged and no flying icon: the floating number says it.
    if (resource) resource->Add(amount, nullptr, nullptr, {}, "");
    UIController* ui = UIC();
    Transform* at = enemy && enemy->center ? enemy->center->GetTransform() : nullptr;
    if (ui && at && resourceFloatingTextTemplate)
        ui->ShowFloatingText(at, resourceFloatingTextTemplate, "+ " + std::to_string(amount));
}

void RecurringEvent::ShowFlyingPanel(const std::vector<EnemyWave>&, int battleIdChoose) {
    StopShowFlyingPanel();
    if (!EligibleBattle(battleIdChoose) || !IsActiveAndEnabled()) return;
    showFlyingPanelRoutine = StartRoutine(ShowFlyingPanelRoutine());
}

void RecurringEvent::StopShowFlyingPanel() {
    StopRoutine(showFlyingPanelRoutine);
}

Routine RecurringEvent::ShowFlyingPanelRoutine() {
    co_await WaitForSeconds(1);
    BattleController* battle = BattleController::CachedInstance();
    // The score is read after the wait, so it is the present one. One run buys at most one panel:
    // with twice the price in the score, half stays for a later run.
    if (EventScore() >= kScorePerFlyingReward && battle &&
        battle->status == BattleStatus::InProgress) {
        SetEventScore(EventScore() - kScorePerFlyingReward);
        if (flyingPanelTemplate && resource) {
            ItemStack reward;
            reward.item = resource;
            reward.amount.baseValue = Random::Range(10, 16);
            flyingPanelTemplate->Init(reward, flyingPanelParentTransform.Get());
        }
    }
    showFlyingPanelRoutine.Reset();
}
