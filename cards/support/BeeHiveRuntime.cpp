/*
 * Runs the hive's cycle as a small state machine driven by three flags and the inherited timer.
 * The card's spawning routine feeds it through AddBee and then switches tracking on; Tick prunes
 * the list, starts the pause when it is empty and asks the card for the next wave when the pause
 * ends.
 */
#include "cards/support/BeeHiveRuntime.h"

#include <algorithm>

#include "battle/units/Unit.h"
#include "cards/support/CooldownSupportCard.h"

void BeeHiveRuntime::AddBee(Unit* bee) {
    if (!bee) return;
    if (std::any_of(currentBees.begin(), currentBees.end(),
                    [bee](const UnitLife& l) { return l.Is(bee); }))
        return;
    currentBees.emplace_back(bee);
}

void BeeHiveRuntime::Tick(float deltaTime, const std::vector<Unit*>& allies,
                          const std::vector<Unit*>& enemies) {
    CooldownSupportCard* hive = card();
    if (!hive) return;
    if (!hasSpawnedInitialBees) {
        // The inherited timer starts at 0, so this holds on the first tick. The flag is set before
        // the trigger, and the return keeps the rest of the cycle out of that tick.
        if (timer <= 0) {
            hasSpawnedInitialBees = true;
            hive->OnCooldownTriggered(allies, enemies);
        }
        return;
    }
    if (isTrackingBees) {
        std::erase_if(currentBees, [](const UnitLife& l) {
            Unit* bee = l.Get();
            return !bee || bee->isDeath;
        });
        // A wave that added no bee is empty at once, so the pause still starts. Tracking goes off
        // here and stays off until the next wave has been sent, so the gap between trigger and
        // spawning is not taken for a finished wave.
        if (currentBees.empty() && !isOnCooldown) {
            isTrackingBees = false;
            StartCooldown();
        }
    }
    // The tick that starts the pause also counts towards it: with a tick of 0.1 s the timer goes
    // from 15 to 14.9 straight away.
    if (isOnCooldown) {
        timer -= deltaTime;
        if (timer <= 0) {
            isOnCooldown = false;
            timer = 0;
            hive->OnCooldownTriggered(allies, enemies);
        }
    }
}
