// Today's missions and the daily-mission widget.
#pragma once

#include <cstdint>

#include "core/base/Singleton.h"

class DailyMissionController : public Singleton<DailyMissionController> {
public:
    // Adds progress to the current mission of the day when its id matches.
    void ChangeProgressValue(int id, int64_t amount);
};
