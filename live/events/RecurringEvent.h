// A recurring event: a date window from the remote configuration with its own currency (a
// scroll, a serum tube). Kills, wins and losses of ordinary battles add to its score; every 20
// points become a flying reward of the currency early in the next battle; a bonus enemy may
// join a battle and drop a few units of it; the currency buys items in the event's shop.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/campaign/EnemyWave.h"
#include "live/events/GameEvent.h"

class Enemy;
class EventUnlockCondition;
class FloatingText;
class FlyingRewardPanel;
class Resource;
class Transform;

class RecurringEvent : public GameEvent {
public:
    static constexpr int kDefaultEnemySpawnPercent = 15;
    static constexpr int kMissedSpawnPercentStep = 10;
    static constexpr int64_t kScorePerFlyingReward = 20;

    EventUnlockCondition* unlockCondition = nullptr;
    // The event currency; its trades use the event's id as their placement.
    Resource* resource = nullptr;
    const GameEventPopup* eventPopup = nullptr;
    Ref<Transform> flyingPanelParentTransform;
    const FlyingRewardPanel* flyingPanelTemplate = nullptr;
    // The bonus enemy.
    const Enemy* enemyTemplate = nullptr;
    const FloatingText* resourceFloatingTextTemplate = nullptr;
    RoutineHandle spawnEnemyRoutine;
    RoutineHandle showFlyingPanelRoutine;

    const UnlockCondition* Gate() const override;
    // Seconds to the window's end.
    int64_t SecondsLeft() const override;

    // id + "_Enemy_Character_Spawn_Percent" (default 15), written only while the event runs.
    int EnemySpawnPercent() const;
    void SetEnemySpawnPercent(int value);

    // The button shows exactly while the event runs, with its countdown to the window's end.
    void Init() override;
    // The bonus enemy of a battle, about 1 s after its first or second wave (not in a replay
    // of an earlier age's battle).
    void SpawnEnemy(const std::vector<EnemyWave>& enemyWaves, int battleIdChoose);
    void StopSpawnEnemy();
    // One flying reward of 10 to 15 currency 1 s into the battle, for 20 points of the score.
    void ShowFlyingPanel(const std::vector<EnemyWave>& enemyWaves, int battleIdChoose);
    void StopShowFlyingPanel();

protected:
    const GameEventPopup* PopupTemplate() const override { return eventPopup; }
    void OnDeactivated() override;

private:
    bool EligibleBattle(int battleIdChoose) const;
    Routine SpawnEnemyRoutine(std::vector<EnemyWave> enemyWaves);
    Routine ShowFlyingPanelRoutine();
    void OnBonusEnemyDie(Enemy* enemy);
};
