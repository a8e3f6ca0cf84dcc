/*
 * Spawns the fog when the card is picked and has the controller recompute a unit's stats once the
 * card is initialized for it.
 */
#include "cards/support/SupportCardFogWeather.h"

#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardSpawn.h"

void SupportCardFogWeather::OnSupportCardPicked() {
    SupportCardSpawn::SpawnEffect(fogWeatherTemplate);
}

void SupportCardFogWeather::OnInitializedForUnit(Unit* targetUnit) {
    if (SupportCardController* cards = SupportCardController::CachedInstance())
        cards->RecalculateStatsForUnit(targetUnit);
}
