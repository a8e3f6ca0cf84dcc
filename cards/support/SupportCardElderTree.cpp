/*
 * Has the controller recompute a unit's stats once the card is initialized for it.
 */
#include "cards/support/SupportCardElderTree.h"

#include "cards/support/SupportCardController.h"

void SupportCardElderTree::OnInitializedForUnit(Unit* targetUnit) {
    if (SupportCardController* cards = SupportCardController::CachedInstance())
        cards->RecalculateStatsForUnit(targetUnit);
}
