// One booster card of the boosters popup: the booster's bonus, its countdown while it runs, and
// the claim button that lists the tickets which feed it.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class TimedBooster;
class TimedBoosterStatModifier;
class TimedBoosterTicket;

class TimedBoosterCard : public CoreBehaviour {
public:
    TimedBooster* timedBooster = nullptr;
    const TimedBoosterStatModifier* timedBoosterStatModifier = nullptr;
    std::vector<TimedBoosterTicket*> timedBoosterTickets;
    Ref<Button> btnClaim;
    Ref<GameObject> boosterEnableCard;
    Ref<Text> timeText;
    Ref<Text> percentText;
    int64_t packTime = 0;

    void Init();
    // Starts or extends the booster's run and redraws the HUD icons.
    void OnActivateBooster(int seconds);
    void ShowUseTimedBoosterPopup();
    void StartCountDownTime();
    void StopCountDownTime();

protected:
    // Copies of the card bind their own claim button.
    void OnCreated() override;
    void OnActivated() override { Init(); }

private:
    Routine CountDown();
    RoutineHandle countDownRoutine_;
};
