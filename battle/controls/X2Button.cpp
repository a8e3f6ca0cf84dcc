/*
 * Runs the speed button from one stored number: handlers write a new X2SpeedTime and call Init,
 * which redraws everything from it. Two routines work beside it: one waits for the "on" animation
 * to end, the other takes a second off the ad time on each pass and calls Init when none is left.
 * The time scale itself is worked out by TimeController, which must be told to recalculate after a
 * change. Deactivation stops both routines, and the next activation picks up from the stored
 * number.
 */
#include "battle/controls/X2Button.h"

#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/time/TimeController.h"
#include "core/tutorial/Tutorial.h"
#include "core/tutorial/TutorialController.h"
#include "engine/animation/Animator.h"
#include "engine/events/EventBus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "online/ads/AdsController.h"

namespace {
void Show(const Ref<GameObject>& object, bool shown) {
    if (GameObject* o = object.Get()) o->SetActive(shown);
}

void Recalculate() {
    if (TimeController* clock = TimeController::Instance()) clock->CalculateTimeScale();
}
}  // namespace

std::string X2Button::TimeLabel(int seconds) const {
    DataController* data = DATA();
    // Without a DataController the plain number is shown: 90 gives "x2--90".
    return "x2--" + (data ? data->FormatTimeSecond(seconds) : std::to_string(seconds));
}

void X2Button::OnCreated() {
    BindClick(button, this, &X2Button::OnChangeSpeedScale);
}

void X2Button::Init() {
    DataController* data = DATA();
    if (!data) return;
    const int v = data->X2SpeedTime();
    GetGameObject()->SetActive(data->NumberOfTimePlayBattle() > 2);
    // A hidden button draws nothing and starts no routine; OnActivated calls Init again when it
    // next comes on.
    if (!IsActiveAndEnabled()) return;
    Show(x1Object, v == -1);
    Show(watchAdObject, v == 0);
    Show(counterTimeObject, v > 0);
    if (v > 0) {
        if (Text* t = timeText.Get()) t->SetText(TimeLabel(v));
        // Harmless on a repeated Init, since a countdown already running is not started twice.
        StartCounterTimeX2Speed();
    }
    Button* b = button.Get();
    // Pressable with no time or with the pack (0, -1, -2), but not while ad seconds are counting
    // down.
    if (b) b->interactable = v <= 0;
    Animator* animator = buttonSkeletonGraphic.Get();
    if (!animator) {
        ShowTutorial(data->NumberOfTimePlayBattle(), v);
        return;
    }
    const std::string& current = animator->CurrentStateName();
    // In either state the animation for running time is already under way, so another Init does
    // not restart it.
    const bool playingOn = current == "countertime" || current == "on";
    if (v == -1 || v == 0) {
        // A switch-off during the "on" animation must not be followed by its looping state.
        if (animationRoutine_.IsRunning()) StopRoutine(animationRoutine_);
        animationRoutine_.Reset();
        animator->Play("off");
        if (b) b->interactable = v <= 0;
    } else if (v == -2 && !playingOn) {
        animator->Play("on");
        // Blocks presses during the "on" animation; AfterOnAnimation turns the button on again.
        if (b) b->interactable = false;
        if (animationRoutine_.IsRunning()) StopRoutine(animationRoutine_);
        animationRoutine_ = StartRoutine(AfterOnAnimation(true));
    } else if (v > 0 && !playingOn) {
        animator->Play("on");
        if (animationRoutine_.IsRunning()) StopRoutine(animationRoutine_);
        animationRoutine_ = StartRoutine(AfterOnAnimation(false));
    }
    ShowTutorial(data->NumberOfTimePlayBattle(), v);
}

void X2Button::ShowTutorial(int battlesPlayed, int speedTime) {
    // From the fourth battle on, while no pack is owned, the speed button is taught once.
    if (battlesPlayed > 2 && speedTime >= 0)
        if (TutorialController* tutorials = TutorialController::CachedInstance())
            if (Tutorial* speed = tutorials->x2SpeedButtonTutorial.Get()) speed->ShowTutorial();
}

Routine X2Button::AfterOnAnimation(bool unlimited) {
    co_await WaitForSecondsRealtime(kOnAnimationSeconds);
    animationRoutine_.Reset();
    if (Animator* animator = buttonSkeletonGraphic.Get())
        animator->Play(unlimited ? "unlimitedtime" : "countertime");
    if (unlimited) {
        if (Button* b = button.Get()) b->interactable = true;
    } else {
        // Usually Init has already started the countdown, and this call then only recalculates the
        // time scale.
        StartCounterTimeX2Speed();
    }
}

void X2Button::GrantAdTime() {
    DataController* data = DATA();
    if (!data) return;
    // Ad time is granted from "none" only: a second close of the same offer adds nothing.
    if (data->X2SpeedTime() != 0) return;
    data->SetX2SpeedTime(kAdSeconds);
    Init();
}

void X2Button::Toggle() {
    DataController* data = DATA();
    if (!data) return;
    const int v = data->X2SpeedTime();
    if (v == -1 || v == -2) {
        // Swaps off and on for the owned pack: -1 becomes -2 and -2 becomes -1. Ad time and "none"
        // pass through Toggle unchanged.
        data->SetX2SpeedTime(v == -1 ? -2 : -1);
        Init();
    }
}

void X2Button::OnChangeSpeedScale() {
    DataController* data = DATA();
    if (!data) return;
    if (data->X2SpeedTime() == 0) {
        Ref<X2Button> self(this);
        auto closed = [self] {
            if (X2Button* live = self.Get()) live->GrantAdTime();
        };
        if (AdsController* ads = ADS()) ads->ShowRewardedAd({}, closed, "x2_speed");
    }
    // After an ad request this does nothing, as the state is 0 or, if the ad has already closed,
    // 300. The ad time takes effect through GrantAdTime and Init.
    Toggle();
    EventBus::Emit("OnChangeSpeedScale");
    Recalculate();
}

void X2Button::OnFreeToChangeSpeedScale() {
    DataController* data = DATA();
    if (!data) return;
    // From 0 the state becomes 300, which Toggle skips, and Init then draws and starts the
    // countdown.
    if (data->X2SpeedTime() == 0) data->SetX2SpeedTime(kAdSeconds);
    Toggle();
    Init();
    EventBus::Emit("OnChangeSpeedScale");
}

void X2Button::StartCounterTimeX2Speed() {
    Recalculate();
    if (countdownRoutine.IsRunning() || !IsActiveAndEnabled()) return;
    countdownRoutine = StartRoutine(Countdown());
    EventBus::Emit("OnCounterTimeX2SpeedStart");
}

void X2Button::StopCounterTimeX2Speed() {
    // The end event is sent only for a countdown that was running, so a second stop stays silent.
    if (!countdownRoutine.IsRunning()) return;
    StopRoutine(countdownRoutine);
    countdownRoutine.Reset();
    EventBus::Emit("OnCounterTimeX2SpeedEnd");
}

Routine X2Button::Countdown() {
    while (true) {
        DataController* data = DATA();
        if (!data || data->X2SpeedTime() <= 0) break;
        if (Text* t = timeText.Get()) t->SetText(TimeLabel(data->X2SpeedTime()));
        // Game time: at the fast scale 1.5 s of it is one real second, and a pause stops it.
        co_await WaitForSeconds(data->HaveX2Speed() ? 1.5 : 1.0);
        // Fetched again because the controller may have gone during the wait.
        data = DATA();
        if (!data) break;
        const int left = data->X2SpeedTime() - 1;
        data->SetX2SpeedTime(left < 0 ? 0 : left);
        if (left <= 0) {
            // The routine ends itself here rather than being stopped from inside.
            countdownRoutine.Reset();
            // By now the stored time is 0 and the handle is cleared, so listeners to the end event
            // find no countdown running. Init then draws the ad offer.
            Recalculate();
            EventBus::Emit("OnCounterTimeX2SpeedEnd");
            Init();
            co_return;
        }
    }
    countdownRoutine.Reset();
}

void X2Button::OnDeactivated() {
    // The remaining seconds stay stored: stopped at 120, the countdown resumes from 120 on the
    // next activation.
    StopCounterTimeX2Speed();
    if (animationRoutine_.IsRunning()) StopRoutine(animationRoutine_);
    animationRoutine_.Reset();
}
