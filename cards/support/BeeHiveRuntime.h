// The Bee Hive's timer: the first wave on the first tick after the pick, then each wave
// watched until every bee is gone or dead, then 15 s of game time before the next.
#pragma once

#include <vector>

#include "battle/units/TargetLife.h"
#include "cards/support/CooldownSupportCardRuntime.h"

class BeeHiveRuntime : public CooldownSupportCardRuntime {
public:
    static constexpr float kPauseSeconds = 15;

    using CooldownSupportCardRuntime::CooldownSupportCardRuntime;

    // The bees of the current wave, both sides, each life once.
    std::vector<UnitLife> currentBees;
    bool isTrackingBees = false;
    bool isOnCooldown = false;
    bool hasSpawnedInitialBees = false;

    void Tick(float deltaTime, const std::vector<Unit*>& allies,
              const std::vector<Unit*>& enemies) override;
    void AddBee(Unit* bee);
    void StartBeeLifetimeTracking() { isTrackingBees = true; }
    void StartCooldown() {
        isOnCooldown = true;
        timer = kPauseSeconds;
    }
};
