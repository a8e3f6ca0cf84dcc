// A slider: a value between a minimum and a maximum, shown by a fill (and a handle), set by the
// pointer when interactable.
#pragma once

#include "engine/core/Object.h"
#include "engine/events/Action.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"

class RectTransform;

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable, public IDragHandler, public ICanvasElement {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    // The part stretched from the start to the value (its anchors are set by the slider), and
    // the part placed at the value. Without a fill the window draws a plain bar.
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    // Raised with the new value whenever it changes through SetValue or the pointer.
    Action<float> onValueChanged;

    float Value() const { return value_; }
    void SetValue(float v);
    // Sets the value without raising onValueChanged.
    void SetValueWithoutNotify(float v);
    // 0 at the minimum, 1 at the maximum.
    float NormalizedValue() const {
        return maxValue > minValue ? (value_ - minValue) / (maxValue - minValue) : 0;
    }
    void SetNormalizedValue(float t);

    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnCanvasUpdate() override { UpdateVisuals(); }
    // Places the fill and the handle for the current value.
    void UpdateVisuals();

private:
    float Clamp(float v) const;
    void SetFromPointer(const PointerEventData& data);
    float value_ = 0;
};
