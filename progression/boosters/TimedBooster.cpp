/*
 * Keeps a booster's run as a start time and a duration in the key-value store, under keys that
 * begin with its cardName, and works out the rest from the clock. Nothing is written when a run
 * ends: IsActive simply turns false as time passes, and the old values stay until they are
 * overwritten. Renaming a cardName would therefore lose its stored run.
 */
#include "progression/boosters/TimedBooster.h"

#include "core/time/TimeController.h"
#include "core/utilities/Utilities.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "progression/boosters/TimedBoosterItems.h"

DateTime TimedBooster::Now() {
    if (TimeController* clock = TimeController::Instance()) return clock->GetDateTimeNow();
    return DateTime::Now();
}

std::string TimedBooster::StartTime() const {
    return KeyValueStore::GetString(cardName + "_Timed_Booster_Start_Time", "");
}
void TimedBooster::SetStartTime(const std::string& value) {
    KeyValueStore::SetString(cardName + "_Timed_Booster_Start_Time", value);
}
int TimedBooster::Duration() const {
    return KeyValueStore::GetInt(cardName + "_Timed_Booster_Duration", 0);
}
void TimedBooster::SetDuration(int value) {
    KeyValueStore::SetInt(cardName + "_Timed_Booster_Duration", value);
}
int TimedBooster::Level() const {
    return KeyValueStore::GetInt(cardName + "_Timed_Booster_Level", 0);
}

// `started` tells a missing start apart from a true elapsed time of 0, as both return 0.
double TimedBooster::ElapsedSeconds(bool& started) const {
    const std::string start = StartTime();
    started = !start.empty();
    if (!started) return 0;
    return (Now() - Utilities::ParseDateTime(start)).TotalSeconds();
}

bool TimedBooster::IsActive() const {
    bool started = false;
    const double elapsed = ElapsedSeconds(started);
    const int duration = Duration();
    // The end is exclusive: with a duration of 600, 599.5 seconds elapsed is active and 600 is
    // not. A negative elapsed time means the start lies ahead of the clock.
    return started && duration > 0 && elapsed >= 0 && elapsed < duration;
}

TimeSpan TimedBooster::GetRemainingTime() const {
    if (!IsActive()) return TimeSpan::Zero();
    bool started = false;
    return TimeSpan::FromSeconds(Duration() - ElapsedSeconds(started));
}

void TimedBooster::Activate(int seconds) {
    if (seconds <= 0) return;
    if (IsActive()) {
        // The start stays put. A 600 second run that is 100 seconds in, given 300 more, becomes
        // 900 with 800 left.
        SetDuration(Duration() + seconds);
        return;
    }
    // An ended run gets a new start, so the idle time since then doesn't eat into the new seconds.
    SetStartTime(Now().ToString("O"));
    SetDuration(seconds);
}

void TimedBooster::CheckInstantActivationItem() {
    int sum = 0;
    for (InstantTimedBoosterItem* item : instantActivationItem)
        if (item && item->Opened()) {
            sum += item->boosterTime;
            // Clearing the flag makes each grant count once. With nothing pending the sum stays 0
            // and Activate ignores it.
            item->SetOpened(false);
        }
    Activate(sum);
}

void TimedBooster::LogStatus() const {
    if (IsActive())
        Log::Debug("timed booster {}: active, {} s left", cardName,
                   static_cast<int64_t>(GetRemainingTime().TotalSeconds()));
    else
        Log::Debug("timed booster {}: inactive", cardName);
}
