// Graveyard: an ally that dies may come back with half its health, once per life.
#pragma once

#include <cstdint>

#include "cards/support/SupportCard.h"

class Vfx;

class SupportCardGraveyard : public SupportCard {
public:
    const Vfx* reviveVfx = nullptr;
    int32_t effectChance = 15;

    void Init(Unit* targetUnit, const std::vector<Unit*>& allies,
              const std::vector<Unit*>& enemies) override;
};
