// Big Light: a new ally may come out half again as big, with a quarter more health and damage
// for its life. After six misses in a row the next new ally gets it for sure; the count lives
// on the card for the whole run.
#pragma once

#include <cstdint>

#include "cards/support/SupportCard.h"

class Ally;

class SupportCardBigLight : public SupportCard {
public:
    static constexpr int kMaxFailures = 6;

    int32_t effectChance = 15;
    int32_t consecutiveFailures = 0;

    bool OnlyAffectNewUnits() const override { return true; }
    void Init(Unit* targetUnit, const std::vector<Unit*>& allies,
              const std::vector<Unit*>& enemies) override;
    void ApplyBigLight(Ally* ally);
};
