// Offers support cards during a battle and runs the chosen ones. The card offers themselves
// come with the support cards; what the battle's loot needs of the controller is here: the
// gate of the feature and the experience the enemies drop.
#pragma once

#include <cstdint>

#include "core/base/Singleton.h"

class UnlockCondition;

class SupportCardController : public Singleton<SupportCardController> {
public:
    // The feature's gate: while it is locked, enemies drop no support-card experience.
    UnlockCondition* unlockCondition = nullptr;
    // Cards picked so far in the current age; the experience label counts from it.
    int32_t selectionsInCurrentAge = 0;
    // Experience landed in the running battle.
    int64_t expCollected = 0;
    // Experience that fills the bar once.
    int64_t expToNextSelection = 0;

    // A drop of `amount` experience has landed while the battle runs.
    virtual void OnExpCollected(int64_t amount) { expCollected += amount; }
    // How full the experience bar is, 0 to 1 (0 without a threshold).
    float GetExpCollectedPercentage() const {
        if (expToNextSelection <= 0) return 0;
        const float share = static_cast<float>(expCollected) / expToNextSelection;
        return share < 0 ? 0 : (share > 1 ? 1 : share);
    }
};
