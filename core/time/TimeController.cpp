#include "core/time/TimeController.h"

#include "engine/core/Time.h"

DateTime TimeController::GetCurrentDateTime() const {
    return DateTime::Now();
}

DateTime TimeController::GetDateTimeToday() const {
    return GetCurrentDateTime().Date();
}

void TimeController::CalculateTimeScale() {
    // The paused and fast states come with the popups and the battle's speed control.
    Time::SetTimeScale(1.0f);
}
