// Easing curves: how a tween's progress (0 to 1 in time) maps to progress in value.
#pragma once

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween eases with unless told otherwise.
constexpr Ease kDefaultEase = Ease::OutQuad;

// The eased value of `t` (clamped to 0..1). Every curve maps 0 to 0 and 1 to 1; the back
// curves pull back by `overshoot` and the elastic ones swing with `period` (0: the usual 0.3
// of the duration) in between.
float Evaluate(Ease ease, float t, float overshoot = 1.70158f, float period = 0);
