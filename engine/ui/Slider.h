// A slider: a value between a minimum and a maximum.
#pragma once

#include <algorithm>

#include "engine/core/Component.h"

class Slider : public Behaviour {
public:
    float minValue = 0;
    float maxValue = 1;

    float Value() const { return value_; }
    void SetValue(float v) { value_ = std::clamp(v, minValue, maxValue); }
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const {
        return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
    }

private:
    float value_ = 0;
};
