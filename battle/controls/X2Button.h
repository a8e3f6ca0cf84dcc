// The HUD's speed button: x2 speed (time scale 1.5) for 300 seconds per rewarded ad, or switched
// on and off without limit once the speed pack is owned. The stored "X2_Speed_Time" holds the
// whole state: 0 none, above 0 seconds left, -1 owned and off, -2 owned and on.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class X2Button : public CoreBehaviour {
public:
    static constexpr int kAdSeconds = 300;
    // How long the "on" animation plays before the looping one takes over (unscaled).
    static constexpr float kOnAnimationSeconds = 1.2f;

    Ref<GameObject> x1Object;
    Ref<GameObject> watchAdObject;
    Ref<GameObject> counterTimeObject;
    Ref<Button> button;
    Ref<Text> timeText;
    // States "off", "on", "countertime" and "unlimitedtime".
    Ref<Animator> buttonSkeletonGraphic;

    // Draws the state and starts the countdown while ad time is left; runs on activation.
    void Init();
    // The button.
    void OnChangeSpeedScale();
    // The speed tutorial's step: the first 300 seconds without an ad.
    void OnFreeToChangeSpeedScale();
    void StartCounterTimeX2Speed();
    void StopCounterTimeX2Speed();
    bool CountdownRunning() const { return countdownRoutine.IsRunning(); }

    RoutineHandle countdownRoutine;

protected:
    void OnCreated() override;
    void OnActivated() override { Init(); }
    void OnDeactivated() override;

private:
    void Toggle();
    void GrantAdTime();
    Routine Countdown();
    Routine AfterOnAnimation(bool unlimited);
    // Step 6 of Init: the speed tutorial, once, from the fourth battle while no pack is owned.
    void ShowTutorial(int battlesPlayed, int speedTime);
    std::string TimeLabel(int seconds) const;
    RoutineHandle animationRoutine_;
};
