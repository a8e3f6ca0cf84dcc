// Health bars: the upper layer shows the health left at once, the lower one trails behind it
// on a tween, so a hit shows the part lost for a moment. Values are fractions of full health.
#pragma once

#include <functional>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Text.h"

class HealthBar : public CoreBehaviour {
public:
    Ref<Text> amountText;

    virtual void BarBelowValueTweening(float endValue, float duration,
                                       std::function<void()> onComplete) {}
    virtual void SetBarBelowValue(float endValue) {}
    virtual void BarAboveValueTweening(float endValue, float duration,
                                       std::function<void()> onComplete) {}
    virtual void SetBarAboveValue(float endValue) {}
    // The health rounded half away from zero, with K/M/B/T suffixes.
    virtual void SetAmountText(float currentHealth);
};

// The world-space bar of fighters and bases: two sprites resized in width, left-aligned.
class NormalHealthBar : public HealthBar {
public:
    float maxWidth = 1;
    Ref<SpriteRenderer> barBelowSpriteRenderer;
    Ref<SpriteRenderer> barAboveSpriteRenderer;
    RoutineHandle barBelowTweener;
    RoutineHandle barAboveTweener;

    void BarBelowValueTweening(float endValue, float duration,
                               std::function<void()> onComplete) override;
    void SetBarBelowValue(float endValue) override;
    void BarAboveValueTweening(float endValue, float duration,
                               std::function<void()> onComplete) override;
    void SetBarAboveValue(float endValue) override;

    // W(v): the full width above 1, else that fraction of it.
    float WidthOf(float value) const;

protected:
    void OnDeactivated() override;
    void OnDestroyed() override;

private:
    void Tween(RoutineHandle& handle, Ref<SpriteRenderer> renderer, float endValue, float duration,
               std::function<void()> onComplete);
    void ApplyWidth(SpriteRenderer* renderer, float width) const;
    Routine TweenWidth(Ref<SpriteRenderer> renderer, float from, float to, float duration,
                       std::function<void()> onComplete);
};
