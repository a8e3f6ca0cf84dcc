// The recurring events of the scene, reached as RECURRING_EVENT: the battle's start, kills and
// results pass through it to each event.
#pragma once

#include <cstdint>
#include <vector>

#include "battle/campaign/EnemyWave.h"
#include "live/events/GameEventController.h"
#include "live/events/RecurringEvent.h"

class RecurringEventController
    : public GameEventController<RecurringEventController, RecurringEvent> {
public:
    // Each event's score += amount: a wave kill 1, a win 3, a loss 2.
    void SetEventScore(int64_t amount);
    // Each event's bonus-enemy percent += amount: a wave kill and a win 1.
    void SetEnemySpawnPercent(int amount);
    // At the start of an ordinary battle: each event's bonus enemy, then its flying reward.
    void SpawnUnit(const std::vector<EnemyWave>& enemyWaves, int battleIdChoose);
};
