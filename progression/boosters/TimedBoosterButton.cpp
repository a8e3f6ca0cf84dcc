/*
 * Shows booster state on the battle HUD and keeps a per-second countdown for each running booster.
 * CheckTimedBooster is the full refresh: it folds pending instant items into the boosters, then
 * has each icon read the result, while Init only redraws the three small icons. Each countdown
 * reads the remaining time once at its start and then counts down by itself, so added booster time
 * shows only after another Init.
 */
#include "progression/boosters/TimedBoosterButton.h"

#include "core/data/DataController.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "progression/boosters/TimedBooster.h"

namespace {
int64_t WholeSecondsLeft(const TimedBooster* booster) {
    // The cast drops the fraction: 59.9 seconds left counts as 59.
    return static_cast<int64_t>(booster->GetRemainingTime().TotalSeconds());
}
}  // namespace

void TimedBoosteIconMini::Init() {
    if (!timedBooster) return;
    const bool active = timedBooster->IsActive();
    if (UIStatus* icon = iconMini.Get()) icon->Init(active);
    if (Text* t = timeText.Get()) t->GetGameObject()->SetActive(active);
    if (active) StartCountDownTime();
}

void TimedBoosteIconMini::StartCountDownTime() {
    // Init can run again during a countdown. Without this stop two routines would lower packTime
    // and the timer would run at double speed.
    StopCountDownTime();
    if (IsActiveAndEnabled()) countDownRoutine_ = StartRoutine(CountDown());
    // Sent even when the object is inactive and no countdown started, and again on each Init while
    // the booster runs, so listeners must cope with repeats.
    EventBus::Emit("OnActivateTimedBooster" + timedBooster->cardName);
}

void TimedBoosteIconMini::StopCountDownTime() {
    StopRoutine(countDownRoutine_);
}

Routine TimedBoosteIconMini::CountDown() {
    packTime = WholeSecondsLeft(timedBooster);
    DataController* data = DATA();
    while (true) {
        if (packTime <= 0) {
            if (UIStatus* icon = iconMini.Get()) icon->Init(false);
            if (Text* t = timeText.Get()) t->GetGameObject()->SetActive(false);
            // Sent from the countdown, so it needs the routine to reach zero; stopping the routine
            // early sends nothing.
            EventBus::Emit("OnDeactivateTimedBooster" + timedBooster->cardName);
            co_return;
        }
        if (Text* t = timeText.Get(); t && data)
            t->SetText(data->FormatTimeSecondSingleUnit(packTime));
        packTime -= 1;
        // Real time, because the booster's run goes by the clock and not by the game's time scale.
        co_await WaitForSecondsRealtime(1);
    }
}

void UIX2EventPoints::Init() {
    const bool shown = timedBooster && timedBooster->IsActive() && eventUnlockCondition &&
                       eventUnlockCondition->Unlocked();
    // Must come before StartCountDownTime, which starts no routine on an inactive object.
    GetGameObject()->SetActive(shown);
    if (shown) StartCountDownTime();
}

void UIX2EventPoints::StartCountDownTime() {
    StopCountDownTime();
    if (IsActiveAndEnabled()) countDownRoutine_ = StartRoutine(CountDown());
}

void UIX2EventPoints::StopCountDownTime() {
    StopRoutine(countDownRoutine_);
}

Routine UIX2EventPoints::CountDown() {
    packTime = WholeSecondsLeft(timedBooster);
    DataController* data = DATA();
    while (packTime > 0) {
        if (Text* t = timeText.Get(); t && data) t->SetText(data->FormatTimeSecond(packTime));
        packTime -= 1;
        co_await WaitForSecondsRealtime(1);
    }
    GetGameObject()->SetActive(false);
}

void TimedBoosterButton::Init() {
    for (const Ref<TimedBoosteIconMini>& i : timedBoosteIconMinis)
        if (TimedBoosteIconMini* icon = i.Get()) icon->Init();
}

void TimedBoosterButton::CheckTimedBooster() {
    for (size_t i = 0; i < listTimedBooster.size(); ++i) {
        // Fold first, then redraw: the icon's countdown reads the remaining time at its start and
        // would otherwise miss the new seconds.
        if (listTimedBooster[i]) listTimedBooster[i]->CheckInstantActivationItem();
        if (i < timedBoosteIconMinis.size())
            if (TimedBoosteIconMini* icon = timedBoosteIconMinis[i].Get()) icon->Init();
    }
    CheckX2EventPointsTimedBooster();
}

void TimedBoosterButton::CheckX2EventPointsTimedBooster() {
    if (x2EventPointsTimedBooster) x2EventPointsTimedBooster->CheckInstantActivationItem();
    if (UIX2EventPoints* widget = x2EventPointsBoosterUI.Get()) widget->Init();
}
