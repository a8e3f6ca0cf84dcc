// Fog Weather: a fog over the field for the battle, and the fighters' stats re-applied as it
// reaches them (the stat modifiers that name it raise their dodge).
#pragma once

#include "cards/support/SupportCard.h"

class GameObject;

class SupportCardFogWeather : public SupportCard {
public:
    const GameObject* fogWeatherTemplate = nullptr;

    void OnSupportCardPicked() override;
    void OnInitializedForUnit(Unit* targetUnit) override;
};
