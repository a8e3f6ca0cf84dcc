// The device's wall clock behind DateTime::Now and DateTime::UtcNow. It reads the system clock
// unless a test (or a developer tool) pins it, so that midnights, daily resets and scheduled
// fire times can be stepped through deterministically.
#pragma once

#include <optional>

#include "engine/time/DateTime.h"

class DeviceClock {
public:
    // The clock's current UTC time: the pinned one, else the system's.
    static DateTime UtcNow();
    // From now on the clock reads `utc` (any kind is read as UTC) until moved or released.
    static void Pin(const DateTime& utc);
    // Pins the clock so that DateTime::Now() reads this local wall-clock time.
    static void PinLocal(const DateTime& local);
    // Moves a pinned clock (a released one first pins at the system time).
    static void Advance(double seconds);
    // Back to the system clock.
    static void Release();
    static bool IsPinned();
};
