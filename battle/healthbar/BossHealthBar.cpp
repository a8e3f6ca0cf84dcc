/*
 * Drives the two fill layers and the icon of a boss's bar. The tweening methods share TweenFill,
 * while the setters write the fill amount directly; an unassigned image turns the call into a
 * no-op.
 */
#include "battle/healthbar/BossHealthBar.h"

#include "engine/tween/Tween.h"

void BossHealthBar::TweenFill(Image* image, float endValue, float duration,
                              std::function<void()> onComplete) {
    // Without an image `onComplete` is not called either, so a caller must not depend on it to
    // continue.
    if (!image) return;
    // The tween targets the image, so it stops with it when the bar is destroyed.
    Tween t = Tween::FillAmount(image, endValue, duration);
    // Selects unscaled time, so a time scale of 0 does not freeze the bar.
    t.SetUpdate(true);
    if (onComplete) t.OnComplete(std::move(onComplete));
}

void BossHealthBar::BarBelowValueTweening(float endValue, float duration,
                                          std::function<void()> onComplete) {
    TweenFill(barBelowImage.Get(), endValue, duration, std::move(onComplete));
}

void BossHealthBar::SetBarBelowValue(float endValue) {
    if (Image* image = barBelowImage.Get()) image->SetFillAmount(endValue);
}

void BossHealthBar::BarAboveValueTweening(float endValue, float duration,
                                          std::function<void()> onComplete) {
    TweenFill(barAboveImage.Get(), endValue, duration, std::move(onComplete));
}

void BossHealthBar::SetBarAboveValue(float endValue) {
    if (Image* image = barAboveImage.Get()) image->SetFillAmount(endValue);
}

void BossHealthBar::SetBossIcon(const std::string& iconSprite) {
    if (Image* image = bossIconImage.Get()) image->SetSprite(iconSprite);
}
