/*
 * Scrolls by shifting the content's anchored position, comparing content and view as rectangles in
 * the view's local space. Dragging, the wheel and inertia each move the content, then clamp it,
 * then report the normalized position if it changed. While a drag lasts, Tick estimates a velocity
 * from the content's movement; after release it spends that velocity with decay.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

RectTransform* ScrollRect::View() const {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& contentBounds, Rect& viewBounds) const {
    RectTransform* c = content.Get();
    RectTransform* v = View();
    if (!c || !v) return false;
    v->SyncChain();
    viewBounds = v->LocalRect();
    Vector3 corners[4];
    c->WorldCorners(corners);
    Vector2 min = v->WorldToLocal(corners[0]), max = min;
    // All four corners count, because a content rotated against the view has its extremes at
    // corners that depend on the angle.
    for (int i = 1; i < 4; ++i) {
        Vector2 p = v->WorldToLocal(corners[i]);
        min = {std::min(min.x, p.x), std::min(min.y, p.y)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y)};
    }
    contentBounds = Rect::MinMax(min, max);
    return true;
}

Vector2 ScrollRect::NormalizedPosition() const {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return {};
    auto axis = [](float cMin, float cSize, float vMin, float vSize) {
        // Content that fits has no range to divide by, so the answer is one end or the other.
        if (cSize <= vSize) return vMin > cMin ? 1.0f : 0.0f;
        // Content 300 wide starting at -50, in a view 100 wide starting at 0, gives 50 / 200 =
        // 0.25.
        return (vMin - cMin) / (cSize - vSize);
    };
    return {axis(cb.x, cb.width, vb.x, vb.width), axis(cb.y, cb.height, vb.y, vb.height)};
}

void ScrollRect::SetNormalizedPosition(Vector2 position) {
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    Vector2 delta{};
    // Inverts the formula in NormalizedPosition: 0.25 with widths 300 and 100 puts the content's
    // left edge at 0 - 0.25 * 200 = -50. An axis whose content fits is left alone.
    if (cb.width > vb.width) delta.x = (vb.x - position.x * (cb.width - vb.width)) - cb.x;
    if (cb.height > vb.height) delta.y = (vb.y - position.y * (cb.height - vb.height)) - cb.y;
    MoveContent(delta);
    // Leftover inertia would otherwise carry the content away from the position just set.
    velocity_ = {};
    Notify();
}

void ScrollRect::SetHorizontalNormalizedPosition(float x) {
    SetNormalizedPosition({x, NormalizedPosition().y});
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition({NormalizedPosition().x, y});
}

void ScrollRect::MoveContent(Vector2 delta) {
    RectTransform* c = content.Get();
    if (!c || (delta.x == 0 && delta.y == 0)) return;
    c->SetAnchoredPosition(c->AnchoredPosition() + delta);
}

void ScrollRect::Clamp() {
    if (movementType != MovementType::Clamped) return;
    Rect cb, vb;
    if (!Bounds(cb, vb)) return;
    Vector2 delta{};
    if (cb.width >= vb.width) {
        if (cb.x > vb.x) delta.x = vb.x - cb.x;
        if (cb.x + cb.width < vb.x + vb.width) delta.x = vb.x + vb.width - (cb.x + cb.width);
    } else {
        delta.x = vb.x - cb.x;  // short content keeps to the left
    }
    // Content at least as tall as the view can leave a gap on one side only. Content from -250 to
    // 50 in a view from 0 to 100 leaves one at the top and moves up by 50.
    if (cb.height >= vb.height) {
        if (cb.y > vb.y) delta.y = vb.y - cb.y;
        if (cb.y + cb.height < vb.y + vb.height) delta.y = vb.y + vb.height - (cb.y + cb.height);
    } else {
        delta.y = vb.y + vb.height - (cb.y + cb.height);  // and to the top
    }
    if (!horizontal) delta.x = 0;
    if (!vertical) delta.y = 0;
    if (delta.x != 0) velocity_.x = 0;
    if (delta.y != 0) velocity_.y = 0;
    MoveContent(delta);
}

Vector2 ScrollRect::PointerInView(const PointerEventData& data) const {
    RectTransform* v = View();
    Canvas* canvas = Canvas::Of(GetGameObject());
    if (!v || !canvas) return data.position;
    return v->WorldToLocal(canvas->FromCanvasPoint(data.position));
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content) return;
    dragging_ = true;
    velocity_ = {};
    // From where the finger went down, so that the content stays under it.
    PointerEventData atPress = data;
    atPress.position = data.pressPosition;
    dragStartPointer_ = PointerInView(atPress);
    dragStartContent_ = content->AnchoredPosition();
    lastContentPosition_ = dragStartContent_;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    RectTransform* c = content.Get();
    if (!dragging_ || !c) return;
    // Measured from the start of the drag, not from the last event, so content stopped at an edge
    // moves again only once the pointer has come back over the excess distance.
    Vector2 d = PointerInView(data) - dragStartPointer_;
    Vector2 target = dragStartContent_;
    if (horizontal) target.x += d.x;
    if (vertical) target.y += d.y;
    c->SetAnchoredPosition(target);
    Clamp();
    Notify();
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    Vector2 d = data.scrollDelta;
    // A wheel that only turns still scrolls a view that only moves sideways.
    if (!vertical && horizontal && d.x == 0) d.x = -d.y;
    Vector2 move{horizontal ? -d.x * scrollSensitivity : 0,
                 vertical ? -d.y * scrollSensitivity : 0};
    MoveContent(move);
    velocity_ = {};
    Clamp();
    Notify();
}

void ScrollRect::OnCanvasUpdate() {
    if (!dragging_) Clamp();
}

void ScrollRect::Tick() {
    RectTransform* c = content.Get();
    if (!c) return;
    float dt = Time::UnscaledDeltaTime();
    if (dt <= 0) return;
    Vector2 pos = c->AnchoredPosition();
    if (dragging_) {
        Vector2 v = (pos - lastContentPosition_) / dt;
        // Smooths the estimate: a frame of 0.02 s takes in 20% of the new velocity, one of 0.1 s
        // or longer all of it.
        velocity_ = Vector2::Lerp(velocity_, v, std::min(1.0f, dt * 10));
    } else if (inertia && (velocity_.x != 0 || velocity_.y != 0)) {
        // The power of dt makes the decay independent of the frame rate: at 0.135 a speed of 1000
        // is 135 after one second.
        velocity_ = velocity_ * std::pow(decelerationRate, dt);
        if (std::fabs(velocity_.x) < 1) velocity_.x = 0;
        if (std::fabs(velocity_.y) < 1) velocity_.y = 0;
        if (!horizontal) velocity_.x = 0;
        if (!vertical) velocity_.y = 0;
        MoveContent(velocity_ * dt);
        Clamp();
        Notify();
    } else if (!inertia) {
        velocity_ = {};
    }
    lastContentPosition_ = c->AnchoredPosition();
}

void ScrollRect::OnDeactivated() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::Notify() {
    Vector2 n = NormalizedPosition();
    if (n == lastNotified_) return;
    // Stored before the event, so a handler that scrolls again is compared with the position it
    // was just told.
    lastNotified_ = n;
    onValueChanged.Invoke(n);
}
