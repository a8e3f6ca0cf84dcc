/*
 * Turns pointer events into scale changes, a click sound and timed repeats. Press and release
 * write the scale of the same transform that the punch tween drives, so tweens are killed around
 * those writes. The long-press class runs the base feedback first and then starts or stops its
 * coroutine.
 */
#include "core/widgets/ButtonPress.h"

#include "core/audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

bool ButtonPress::ButtonInteractable() const {
    const Button* b = button.Get();
    return !b || b->interactable;
}

void ButtonPress::OnPointerDown(PointerEventData&) {
    if (isNotScale || !ButtonInteractable()) return;
    SetScale(kPressedScale);
}

void ButtonPress::OnPointerUp(PointerEventData&) {
    if (isNotScale) return;
    // Runs even if the button was disabled during the press, or it would stay shrunk; it also lets
    // the punch begin at originalScale and not at 0.92 times it.
    ResetScale();
    if (ButtonInteractable())
        Tween::PunchScale(GetTransform(), {0.07f, 0.07f, 0.07f}, kPunchSeconds, kPunchVibrato, 1)
            .SetUpdate(true);
}

void ButtonPress::OnPointerClick(PointerEventData&) {
    if (pressAudio.empty() || !ButtonInteractable()) return;
    if (AudioController* audio = AUDIO()) audio->PlaySfx(pressAudio);
}

void ButtonPress::SetScale(float scale) {
    Tween::KillOf(GetTransform());
    GetTransform()->SetLocalScale(originalScale * scale);
}

void ButtonPress::ResetScale() {
    GetTransform()->SetLocalScale(originalScale);
    Tween::KillOf(GetTransform());
}

void ButtonPress::OnDeactivated() {
    ResetScale();
}

void ButtonLongPress::OnPointerDown(PointerEventData& data) {
    ButtonPress::OnPointerDown(data);
    isPointerDown = true;
    if (!holdRoutine_.IsRunning()) holdRoutine_ = StartRoutine(HoldRoutine());
}

void ButtonLongPress::OnPointerUp(PointerEventData& data) {
    ButtonPress::OnPointerUp(data);
    isPointerDown = false;
    StopRoutine(holdRoutine_);
}

void ButtonLongPress::OnDeactivated() {
    // A button hidden while held is no longer held; its routine has stopped with it.
    isPointerDown = false;
    ButtonPress::OnDeactivated();
}

Routine ButtonLongPress::HoldRoutine() {
    co_await WaitForSecondsRealtime(holdDuration);
    // With the defaults, a hold of 0.75 s fires at about 0.5, 0.6 and 0.7 s. A button disabled
    // during the hold skips its repeats, but the loop goes on and resumes them if it is enabled
    // again.
    while (isPointerDown) {
        if (ButtonInteractable() && !onLongPress.Empty()) onLongPress.Invoke();
        if (eventLoopTimer > 0)
            co_await WaitForSecondsRealtime(eventLoopTimer);
        else
            co_await NextFrame();
    }
}
