#include "live/daily_mission/DailyMissionController.h"

void DailyMissionController::ChangeProgressValue(int, int64_t) {
    // The day's missions come with the daily content; until then no mission is current, and
    // progress for a mission that is not current is ignored.
}
