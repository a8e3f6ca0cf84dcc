// The milestone events of the scene, reached as MILESTONE_EVENT: the battle's kills and the
// end of every battle pass through it to each event.
#pragma once

#include "live/events/GameEventController.h"
#include "live/events/MilestoneEvent.h"

class BaseEnemy;
class Enemy;

class MilestoneEventController
    : public GameEventController<MilestoneEventController, MilestoneEvent> {
public:
    // After the "Game" scene reloaded at the end of a battle: each event's bar transfers the
    // battle's points and pays the steps they reach.
    void UpdateEventProgressBars();
    void SetPointsEarnedByKillEnemy(Enemy* enemy);
    void SetPointsEarnedByKillBase(BaseEnemy* enemyBase);
};
