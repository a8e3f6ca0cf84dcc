// A stat label that shows a booster's effect: while the booster runs, the value before it, a
// booster icon dropping onto it and then the boosted value in green.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

class TimedBooster;

class UIBoosterActive : public CoreBehaviour {
public:
    static constexpr float kDropSeconds = 0.667f;

    TimedBooster* booster = nullptr;
    Ref<Text> statValueText;
    Ref<SkeletonGraphic> boosterDropAnim;
    std::string skinName;

    void Init(const std::string& statValue, const std::string& statValueAfterBooster);
    void UpdateValueAfterBooster(const std::string& statValueAfterBooster);
    void StartUpdateStat(const std::string& statValue, const std::string& statValueAfterBooster);
    void StopUpdateStat();
    void SetUpBoosterDropAnim();

protected:
    void OnActivated() override;

private:
    Routine UpdateStat(std::string statValue, std::string statValueAfterBooster);
    RoutineHandle updateRoutine_;
    // A drop asked for before this label was shown plays when it shows (a popup's hook runs
    // before its children are up).
    bool pending_ = false;
    std::string pendingValue_, pendingValueAfter_;
};
