// A support card that acts on a timer: the controller keeps one runtime per pick and ticks it
// on game time while the battle runs.
#pragma once

#include <memory>

#include "cards/support/SupportCard.h"

class CooldownSupportCardRuntime;

class CooldownSupportCard : public SupportCard {
public:
    // Seconds between two triggers.
    float cooldownSeconds = 10;

    // A runtime of this card whose timer starts at 0, so it fires on its first tick.
    virtual std::unique_ptr<CooldownSupportCardRuntime> CreateRuntime();
    // What the card does when its timer runs out; `allies` is the player's side.
    virtual void OnCooldownTriggered(const std::vector<Unit*>& allies,
                                     const std::vector<Unit*>& enemies) = 0;
};
