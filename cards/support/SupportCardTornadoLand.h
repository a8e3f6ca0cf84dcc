// Tornado Land: every cooldown, a tornado crosses the field from one base to the other.
#pragma once

#include "cards/support/CooldownSupportCard.h"

class Tornado;

class SupportCardTornadoLand : public CooldownSupportCard {
public:
    const Tornado* tornadoTemplate = nullptr;
    float travelDuration = 5;
    // Percent.
    float captureChance = 40;

    void OnCooldownTriggered(const std::vector<Unit*>& allies,
                             const std::vector<Unit*>& enemies) override;
};
