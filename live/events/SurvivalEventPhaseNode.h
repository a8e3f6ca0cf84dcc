// One phase on the survival run's phase strip: its number on a normal or boss background,
// greyed once cleared, enlarged while it is the current one.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SurvivalEventPhaseNode : public CoreBehaviour {
public:
    static constexpr float kCompletedGrey = 124.0f / 255.0f;
    static constexpr float kCurrentScale = 1.2f;

    std::string normalWave;
    std::string bossWave;
    Ref<Image> backgroundImage;
    Ref<Text> waveIdText;

    void UpdateStatus(bool completed, bool isCurrentWave, bool isBossWave);
};
