// The screen bar of a boss: two filled images (the trailing layer below, the health left
// above) beside the boss's icon.
#pragma once

#include <functional>
#include <string>

#include "battle/healthbar/HealthBar.h"
#include "engine/ui/Image.h"

class BossHealthBar : public HealthBar {
public:
    Ref<Image> bossIconImage;
    Ref<Image> barBelowImage;
    Ref<Image> barAboveImage;

    // Tween the layer's fill amount over unscaled time (the bar keeps moving while the game is
    // paused), then run `onComplete`; without its image nothing happens.
    void BarBelowValueTweening(float endValue, float duration,
                               std::function<void()> onComplete) override;
    void SetBarBelowValue(float endValue) override;
    void BarAboveValueTweening(float endValue, float duration,
                               std::function<void()> onComplete) override;
    void SetBarAboveValue(float endValue) override;

    void SetBossIcon(const std::string& iconSprite);

private:
    static void TweenFill(Image* image, float endValue, float duration,
                          std::function<void()> onComplete);
};
