// The battle HUD's booster button with one small icon per booster (coins, damage, food
// production), each with its countdown, and the double-event-points widget. The small icons
// announce on the event bus when a booster runs ("OnActivateTimedBooster" + name) and when it
// ran out ("OnDeactivateTimedBooster" + name).
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Singleton.h"
#include "core/widgets/UIStatus.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class TimedBooster;
class MilestoneEventUnlockCondition;

class TimedBoosteIconMini : public CoreBehaviour {
public:
    TimedBooster* timedBooster = nullptr;
    Ref<UIStatus> iconMini;
    Ref<Text> timeText;
    // Seconds left as the icon counts them.
    int64_t packTime = 0;

    void Init();
    void StartCountDownTime();
    void StopCountDownTime();

private:
    Routine CountDown();
    RoutineHandle countDownRoutine_;
};

class UIX2EventPoints : public CoreBehaviour {
public:
    MilestoneEventUnlockCondition* eventUnlockCondition = nullptr;
    TimedBooster* timedBooster = nullptr;
    Ref<Text> timeText;
    int64_t packTime = 0;

    // Shown only while the booster runs and the milestone event is unlocked.
    void Init();
    void StartCountDownTime();
    void StopCountDownTime();

private:
    Routine CountDown();
    RoutineHandle countDownRoutine_;
};

class TimedBoosterButton : public Singleton<TimedBoosterButton> {
public:
    // The coin, damage and food-production boosters, in this order, and their icons.
    std::vector<TimedBooster*> listTimedBooster;
    std::vector<Ref<TimedBoosteIconMini>> timedBoosteIconMinis;
    TimedBooster* x2EventPointsTimedBooster = nullptr;
    Ref<UIX2EventPoints> x2EventPointsBoosterUI;
    Ref<Button> button;

    void Init();
    // Folds every pending instant item into its booster and redraws the icons.
    void CheckTimedBooster();
    void CheckX2EventPointsTimedBooster();
};
