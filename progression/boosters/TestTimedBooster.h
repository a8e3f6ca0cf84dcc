// A debug harness for the timed boosters, placed in the main scene: it logs its first booster's
// status every second and, only in developer mode (`game --developer` or
// LANE_BATTLE_DEVELOPER=1), starts 30 s of double event points on the A key.
#pragma once

#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "engine/core/Routine.h"

class TimedBooster;

class TestTimedBooster : public Singleton<TestTimedBooster> {
public:
    static constexpr int kCheatSeconds = 30;

    std::vector<TimedBooster*> timedBoosters;

    // Whether the booster named `cardName` runs (false for an unknown name).
    bool IsBoosterActive(const std::string& cardName) const;

    // Developer mode: off unless the command line (SetDeveloperMode) or the environment
    // (LANE_BATTLE_DEVELOPER=1) switches it on.
    static bool DeveloperMode();
    static void SetDeveloperMode(bool on);

protected:
    void OnStarted() override;
    void Tick() override;

private:
    Routine LogStatus();
};
