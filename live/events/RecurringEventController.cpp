/*
 * Passes battle happenings on by running a small callback on each event.
 */
#include "live/events/RecurringEventController.h"

// Starts from each event's own score, so the events count separately: 17 and an amount of 3 make
// 20.
void RecurringEventController::SetEventScore(int64_t amount) {
    ForEachEvent([amount](RecurringEvent& e) { e.SetEventScore(e.EventScore() + amount); });
}

void RecurringEventController::SetEnemySpawnPercent(int amount) {
    ForEachEvent(
        [amount](RecurringEvent& e) { e.SetEnemySpawnPercent(e.EnemySpawnPercent() + amount); });
}

void RecurringEventController::SpawnUnit(const std::vector<EnemyWave>& enemyWaves,
                                         int battleIdChoose) {
    ForEachEvent([&](RecurringEvent& e) {
        e.SpawnEnemy(enemyWaves, battleIdChoose);
        e.ShowFlyingPanel(enemyWaves, battleIdChoose);
    });
}
