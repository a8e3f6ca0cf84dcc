// The live events' unlock windows from remote configuration, applied by id to the editor's
// conditions, and the survival event's editor waves.
#pragma once

#include <vector>

#include "battle/campaign/EnemyWave.h"
#include "core/base/Singleton.h"

class EventUnlockCondition;
class MilestoneEventUnlockCondition;

struct SurvivalEventEnemyWaveOfPhase {
    std::vector<EnemyWave> waves;
};
struct SurvivalEventEnemyWaves {
    std::vector<SurvivalEventEnemyWaveOfPhase> phases;
};

class EventDataController : public SingletonPersistent<EventDataController> {
public:
    // Set by the designers.
    std::vector<EventUnlockCondition*> eventUnlockConditions;
    std::vector<MilestoneEventUnlockCondition*> milestoneEventUnlockConditions;
    SurvivalEventEnemyWaves survivalEventEnemyWaves;

    // "events_unlock_condition_data": each condition takes the first entry with its id;
    // conditions without one keep their values. A text with no record or no list changes
    // nothing.
    void LoadRemoteConfig();
    // The same for "milestone_event_unlock_condition_data", with the activation duration.
    void LoadMilestoneEventUnlockConditions();
};
