/*
 * Has the controller recalculate a unit's stats once the card is initialized for it.
 */
#include "cards/support/SupportCardRangerZone.h"

#include "cards/support/SupportCardController.h"

void SupportCardRangerZone::OnInitializedForUnit(Unit* targetUnit) {
    if (SupportCardController* cards = SupportCardController::CachedInstance())
        cards->RecalculateStatsForUnit(targetUnit);
}
