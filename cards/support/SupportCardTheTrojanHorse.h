// The Trojan Horse: while picked, every spawn of the age's third ally kind comes out as a
// Trojan horse, and the third spawn button shows it.
#pragma once

#include <string>

#include "cards/support/SupportCard.h"

class Character;

class SupportCardTheTrojanHorse : public SupportCard {
public:
    const Character* trojanHorseTemplate = nullptr;
    std::string trojanHorseSprite;

    void OnSupportCardPicked() override;
    void SpawnTrojanHorse();
};
