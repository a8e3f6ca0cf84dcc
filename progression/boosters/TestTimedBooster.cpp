/*
 * Logs the first listed booster's status on a timer, answers whether a booster runs by its name,
 * and lets a developer-mode key press add booster time.
 */
#include "progression/boosters/TestTimedBooster.h"

#include <cstdlib>
#include <string>

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/settings/RuntimeSettings.h"
#include "progression/boosters/TimedBooster.h"

bool TestTimedBooster::DeveloperMode() {
    return RuntimeSettings::DeveloperMode();
}

void TestTimedBooster::SetDeveloperMode(bool on) {
    RuntimeSettings::SetDeveloperMode(on);
}

// The first booster with this name decides; null entries are skipped.
bool TestTimedBooster::IsBoosterActive(const std::string& cardName) const {
    for (const TimedBooster* booster : timedBoosters)
        if (booster && booster->cardName == cardName) return booster->IsActive();
    return false;
}

void TestTimedBooster::OnStarted() {
    StartRoutine(LogStatus());
}

Routine TestTimedBooster::LogStatus() {
    co_await WaitForSeconds(1);
    while (true) {
        // The list is read again on each pass, so boosters added after the start are picked up and
        // an empty list just logs nothing.
        if (!timedBoosters.empty() && timedBoosters.front()) {
            timedBoosters.front()->LogStatus();
            Log::Debug("{}", std::string(32, '='));
        }
        co_await WaitForSeconds(1);
    }
}

void TestTimedBooster::Tick() {
    // A cheat: a shipped game never gives booster time for a key press.
    if (!DeveloperMode() || !Input::GetKeyDown(Key::A)) return;
    // Activate lengthens a running booster, so two quick presses give about 60 seconds.
    for (TimedBooster* booster : timedBoosters)
        if (booster && booster->cardName == "X2_Event_Points") booster->Activate(kCheatSeconds);
}
