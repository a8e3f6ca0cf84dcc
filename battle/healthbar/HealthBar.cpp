/*
 * Draws a health bar from two sprites by changing their width and position. Values pass through
 * WidthOf to become widths, and ApplyWidth keeps the left end fixed. Each layer has one routine
 * handle, which the tweening methods, the setters and the shutdown hooks stop before going on, so
 * a layer has one writer at a time.
 */
#include "battle/healthbar/HealthBar.h"

#include <cmath>

#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

void HealthBar::SetAmountText(float currentHealth) {
    if (Text* t = amountText.Get()) t->SetText(Utilities::ConvertNumber(std::round(currentHealth)));
}

// With maxWidth 2, a value of 0.25 gives 0.5, and 1.3 gives 2, so health above full does not
// overrun the frame.
float NormalHealthBar::WidthOf(float value) const {
    return value > 1 ? maxWidth : maxWidth * value;
}

void NormalHealthBar::ApplyWidth(SpriteRenderer* renderer, float width) const {
    if (!renderer) return;
    renderer->size.x = width;
    // Drawn centred on its object: shift it so that the bar shrinks towards its left end.
    if (Transform* t = renderer->GetTransform()) {
        Vector3 p = t->LocalPosition();
        // With maxWidth 2 and width 0.5 the centre moves to -0.75, so the sprite spans -1 to -0.5;
        // at full width it spans -1 to 1, with the same left end.
        p.x = (width - maxWidth) * 0.5f;
        t->SetLocalPosition(p);
    }
}

void NormalHealthBar::Tween(RoutineHandle& handle, Ref<SpriteRenderer> renderer, float endValue,
                            float duration, std::function<void()> onComplete) {
    // A tween cut off here never reaches its `onComplete`.
    StopRoutine(handle);
    SpriteRenderer* r = renderer.Get();
    if (!r) return;
    float to = WidthOf(endValue);
    // An inactive bar gets its final width at once, and so does a duration that is not positive,
    // for which the loop in TweenWidth would never run and the width would stay unset.
    if (!IsActiveAndEnabled() || !(duration > 0)) {
        ApplyWidth(r, to);
        if (onComplete) onComplete();
        return;
    }
    // Starts from the width drawn now, so a hit during a tween continues without a jump.
    handle = StartRoutine(TweenWidth(renderer, r->size.x, to, duration, std::move(onComplete)));
}

Routine NormalHealthBar::TweenWidth(Ref<SpriteRenderer> renderer, float from, float to,
                                    float duration, std::function<void()> onComplete) {
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += Time::UnscaledDeltaTime();
        // Capped at 1 so that a long frame cannot overshoot. From 2 to 1 over 0.5 s, 0.25 s gives
        // k = 0.5 and width 1.5.
        float k = elapsed >= duration ? 1 : elapsed / duration;
        if (SpriteRenderer* r = renderer.Get()) ApplyWidth(r, from + (to - from) * k);
    }
    if (onComplete) onComplete();
}

void NormalHealthBar::BarBelowValueTweening(float endValue, float duration,
                                            std::function<void()> onComplete) {
    Tween(barBelowTweener, barBelowSpriteRenderer, endValue, duration, std::move(onComplete));
}

void NormalHealthBar::SetBarBelowValue(float endValue) {
    // Stopped first, or a running tween would overwrite this width on its next frame.
    StopRoutine(barBelowTweener);
    ApplyWidth(barBelowSpriteRenderer.Get(), WidthOf(endValue));
}

void NormalHealthBar::BarAboveValueTweening(float endValue, float duration,
                                            std::function<void()> onComplete) {
    Tween(barAboveTweener, barAboveSpriteRenderer, endValue, duration, std::move(onComplete));
}

void NormalHealthBar::SetBarAboveValue(float endValue) {
    StopRoutine(barAboveTweener);
    ApplyWidth(barAboveSpriteRenderer.Get(), WidthOf(endValue));
}

void NormalHealthBar::OnDeactivated() {
    StopRoutine(barBelowTweener);
    StopRoutine(barAboveTweener);
}

void NormalHealthBar::OnDestroyed() {
    StopRoutine(barBelowTweener);
    StopRoutine(barAboveTweener);
}
