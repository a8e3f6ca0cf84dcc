// The game's clock and time scale.
#pragma once

#include "core/base/Singleton.h"
#include "engine/time/DateTime.h"

class TimeController : public SingletonPersistent<TimeController> {
public:
    // The current time of the game clock.
    DateTime GetCurrentDateTime() const;
    // The date of the game clock at 00:00.
    DateTime GetDateTimeToday() const;
    // Sets the engine's time scale from the game's state (normal 1, paused 0, fast 1.5).
    void CalculateTimeScale();
};
