// The background upload loop: a routine on its owner that runs one cycle, then pauses for the
// current delay (real time), until RequestStop. A busy flag stands for the one-slot semaphore:
// a tick that finds a cycle of this runner still running skips it. A cycle that fails is the
// cycle's own business: the loop goes on after its pause.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

class ScheduledTaskRunnerService {
public:
    using DoWork = std::function<Routine()>;

    explicit ScheduledTaskRunnerService(int32_t delayMilliseconds);

    // The loop; start it on `owner` (StartRoutine). Each cycle is `doWorkAsync()` started on
    // the owner and awaited.
    Routine StartAsync(Behaviour* owner, DoWork doWorkAsync);
    // Ends the loop at its next wait; a running cycle finishes first. Nothing when not started.
    void RequestStop();
    bool IsStopRequested() const { return stop_; }
    void SetDelayMiliseconds(int32_t delayMilliseconds) { delayMilliseconds_ = delayMilliseconds; }
    int32_t GetDelayMilliseconds() const { return delayMilliseconds_; }
    bool IsBusy() const { return busy_; }
    // Cycles started so far.
    int64_t Cycles() const { return cycles_; }

private:
    bool busy_ = false;
    bool started_ = false;
    bool stop_ = false;
    int32_t delayMilliseconds_;
    int64_t cycles_ = 0;
};
