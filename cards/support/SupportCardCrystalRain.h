// Crystal Rain: every cooldown, a shower of crystals that damage and stun fighters of both
// sides.
#pragma once

#include "cards/support/CooldownSupportCard.h"

class CrystalRain;

class SupportCardCrystalRain : public CooldownSupportCard {
public:
    const CrystalRain* crystalRainTemplate = nullptr;

    void OnCooldownTriggered(const std::vector<Unit*>& allies,
                             const std::vector<Unit*>& enemies) override;
};
