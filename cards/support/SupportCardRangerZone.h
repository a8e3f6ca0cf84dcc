// Ranger Zone: re-applies the fighters' stats as it reaches them, so the stat modifiers
// that name it count at once for every unit, old and new.
#pragma once

#include "cards/support/SupportCard.h"

class SupportCardRangerZone : public SupportCard {
public:
    void OnInitializedForUnit(Unit* targetUnit) override;
};
