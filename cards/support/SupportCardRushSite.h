// Rush Site: a spawn of the age's first ally kind may come out as a suicide soldier instead.
// The spawn button asks the card while it is picked.
#pragma once

#include "cards/support/SupportCard.h"

class Character;

class SupportCardRushSite : public SupportCard {
public:
    const Character* suicideSoldierTemplate = nullptr;
    // Percent (a float roll).
    float effectChance = 30;

    // True when a soldier was spawned (the button then removes the ally it spawned).
    bool SpawnSuicideSoldier();
};
