/*
 * Keeps a number within its range and mirrors it in the anchors of the fill and the handle.
 * Pointer positions become a fraction of the track and go through SetNormalizedValue and SetValue,
 * so they are limited, rounded and reported like values set from code. Each canvas update places
 * the parts again, which picks up edits to the public range or direction.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

float Slider::Clamp(float v) const {
    // std::clamp needs ordered bounds, and the two fields may be set either way round.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    if (wholeNumbers) v = std::round(v);
    return v;
}

void Slider::SetValue(float v) {
    float next = Clamp(v);
    if (next == value_) return;
    value_ = next;
    UpdateVisuals();
    // Raised last, so a handler finds the value and the visuals already updated.
    onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float v) {
    value_ = Clamp(v);
    UpdateVisuals();
}

void Slider::SetNormalizedValue(float t) {
    SetValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

void Slider::UpdateVisuals() {
    // The range may have changed since the value was stored, which can put the fraction outside 0
    // to 1.
    float t = std::clamp(NormalizedValue(), 0.0f, 1.0f);
    bool reverse =
        direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis =
        (direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft)
            ? 0
            : 1;
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // At 0.3 a left-to-right fill spans the anchors 0 to 0.3, a right-to-left one 0.7 to 1.
        if (axis == 0) {
            if (reverse)
                min.x = 1 - t;
            else
                max.x = t;
        } else {
            if (reverse)
                min.y = 1 - t;
            else
                max.y = t;
        }
        fill->anchorMin = min;
        fill->anchorMax = max;
    }
    if (RectTransform* handle = handleRect.Get()) {
        float at = reverse ? 1 - t : t;
        Vector2 min{0, 0}, max{1, 1};
        if (axis == 0)
            min.x = max.x = at;
        else
            min.y = max.y = at;
        handle->anchorMin = min;
        handle->anchorMax = max;
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!IsInteractable()) return;
    // The area the fill moves in (the fill's parent) when there is one, else the slider.
    RectTransform* area = nullptr;
    // The fill itself is resized with the value, so measuring against it would shift the scale
    // during a drag.
    if (RectTransform* fill = fillRect.Get()) area = fill->ParentRect();
    if (!area) area = GetComponent<RectTransform>();
    Canvas* canvas = Canvas::Of(GetGameObject());
    if (!area || !canvas) return;
    Vector3 world = canvas->FromCanvasPoint(data.position);
    area->SyncChain();
    Vector2 local = area->WorldToLocal(world);
    Rect r = area->LocalRect();
    bool horizontal =
        direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    float size = horizontal ? r.width : r.height;
    if (size <= 0) return;
    // On a track starting at -50 and 200 long, a pointer at 0 gives 50 / 200 = 0.25, or 0.75 once
    // reversed.
    float t = horizontal ? (local.x - r.x) / size : (local.y - r.y) / size;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    SetFromPointer(data);
}

void Slider::OnDrag(PointerEventData& data) {
    SetFromPointer(data);
}
