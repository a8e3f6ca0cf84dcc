/*
 * Hands battle moments to the events through ForEachEvent without checking the gate, since each
 * MilestoneEvent method called here returns early while its event is closed.
 */
#include "live/events/MilestoneEventController.h"

void MilestoneEventController::UpdateEventProgressBars() {
    ForEachEvent([](MilestoneEvent& e) { e.UpdateEventProgressBar(); });
}

void MilestoneEventController::SetPointsEarnedByKillEnemy(Enemy* enemy) {
    ForEachEvent([enemy](MilestoneEvent& e) { e.AwardKill(enemy); });
}

void MilestoneEventController::SetPointsEarnedByKillBase(BaseEnemy* enemyBase) {
    ForEachEvent([enemyBase](MilestoneEvent& e) { e.AwardKillBase(enemyBase); });
}
