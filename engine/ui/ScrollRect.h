// A scroll view: content larger than its viewport, moved by dragging and by the wheel, with a
// normalized position (0 at the left or bottom, 1 at the right or top).
#pragma once

#include "engine/core/Object.h"
#include "engine/events/Action.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

class ScrollRect : public Behaviour,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler,
                   public ICanvasElement {
public:
    enum class MovementType { Unrestricted, Clamped };

    Ref<RectTransform> content;
    // The visible window; the scroll view's own rectangle when unset.
    Ref<RectTransform> viewport;
    bool horizontal = true;
    bool vertical = true;
    MovementType movementType = MovementType::Clamped;
    // Keeps moving after a drag, slowing down by `decelerationRate` per second.
    bool inertia = true;
    float decelerationRate = 0.135f;
    // Canvas units one wheel step moves.
    float scrollSensitivity = 60;
    Action<Vector2> onValueChanged;

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    float HorizontalNormalizedPosition() const { return NormalizedPosition().x; }
    void SetHorizontalNormalizedPosition(float x);
    float VerticalNormalizedPosition() const { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);
    Vector2 Velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {}; }
    bool IsDragging() const { return dragging_; }

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;
    void OnCanvasUpdate() override;

protected:
    void Tick() override;
    void OnDeactivated() override;

private:
    RectTransform* View() const;
    // Content and view bounds in the viewport's space.
    bool Bounds(Rect& contentBounds, Rect& viewBounds) const;
    void MoveContent(Vector2 delta);
    void Clamp();
    Vector2 PointerInView(const PointerEventData& data) const;
    void Notify();

    bool dragging_ = false;
    Vector2 dragStartPointer_{};
    Vector2 dragStartContent_{};
    Vector2 velocity_{};
    Vector2 lastContentPosition_{};
    Vector2 lastNotified_{-1, -1};
};
