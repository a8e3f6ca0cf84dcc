// The Crystal Rain's shower: twenty crystals, one every half second of game time, at random
// points between the two bases; then the shower goes back to its pool.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/core/Routine.h"

class CrystalFall;

class CrystalRain : public CoreBehaviour {
public:
    static constexpr int kCrystals = 20;
    static constexpr double kInterval = 0.5;
    // Crystals keep this far from each base.
    static constexpr float kBaseMargin = 0.7f;

    const CrystalFall* crystalFallTemplate = nullptr;

    // Starts the shower.
    void SpawnCrystalFall();

private:
    Routine Shower();
};
