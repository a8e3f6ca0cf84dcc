// The loop's waits are conditions on the real-time clock, so that a stop ends a pause at once.
#include "sdk/ScheduledTaskRunnerService.h"

#include "engine/core/Time.h"

ScheduledTaskRunnerService::ScheduledTaskRunnerService(int32_t delayMilliseconds)
    : delayMilliseconds_(delayMilliseconds) {}

void ScheduledTaskRunnerService::RequestStop() {
    if (started_) stop_ = true;
}

Routine ScheduledTaskRunnerService::StartAsync(Behaviour* owner, DoWork doWorkAsync) {
    started_ = true;
    stop_ = false;
    while (!stop_) {
        if (!busy_) {
            busy_ = true;
            ++cycles_;
            RoutineHandle cycle = owner->StartRoutine(doWorkAsync());
            auto finished = WaitFor(cycle);
            co_await finished;
            busy_ = false;
        }
        // A stop asked for while the cycle ran leaves the loop here, before any pause is set up.
        if (stop_) break;
        // The delay is read after each cycle, so a changed value counts from the next pause and
        // not for one already running. Dividing by 1000.0 keeps fractions: 1500 ms puts the
        // deadline 1.5 seconds ahead.
        double until = Time::RealtimeSinceStartup() + delayMilliseconds_ / 1000.0;
        auto paused =
            WaitUntil([this, until] { return stop_ || Time::RealtimeSinceStartup() >= until; });
        co_await paused;
    }
}
