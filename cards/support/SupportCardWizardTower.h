// Wizard Tower: at its pick, every skill button still cooling down loses a fifth of its
// cooldown.
#pragma once

#include "cards/support/SupportCard.h"

class SupportCardWizardTower : public SupportCard {
public:
    static constexpr float kCooldownShare = 0.2f;

    void OnSupportCardPicked() override { ApplyCooldownBurst(); }
    void ApplyCooldownBurst();
};
