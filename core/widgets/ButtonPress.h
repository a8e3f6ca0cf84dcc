// Press feedback for a button: it shrinks while pressed, springs back with a small punch when
// released, and plays its click sound. The long-press variant repeats an action while held.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Routine.h"
#include "engine/events/Action.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"

class ButtonPress : public CoreBehaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler {
public:
    static constexpr float kPressedScale = 0.92f;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr int kPunchVibrato = 7;

    // No press scaling at all.
    bool isNotScale = false;
    // The button whose interactable flag gates the feedback; a missing one gates nothing.
    Ref<Button> button;
    // Played as a sound effect on a click; none when empty.
    std::string pressAudio;
    Vector3 originalScale{1, 1, 1};

    void OnPointerClick(PointerEventData& data) override;
    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    // Stops the scale tweens and sets the scale to `originalScale` times `scale`.
    void SetScale(float scale);
    // Back to `originalScale`, tweens stopped.
    void ResetScale();

protected:
    void OnDeactivated() override;
    bool ButtonInteractable() const;
};

class ButtonLongPress : public ButtonPress {
public:
    // Seconds of real time held before the first repeat, and between repeats. Both are
    // expected above 0; a repeat interval of 0 or less repeats once per frame.
    float holdDuration = 0.5f;
    float eventLoopTimer = 0.1f;
    // Raised on every repeat while the button is held and interactable.
    Action<> onLongPress;
    bool isPointerDown = false;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    bool IsHolding() const { return holdRoutine_.IsRunning(); }

protected:
    void OnDeactivated() override;

private:
    Routine HoldRoutine();
    RoutineHandle holdRoutine_;
};
