// What the pointer tells UI elements: a Behaviour implements the interfaces of the events it
// wants, and the event system calls them on the element the pointer is over (or on the nearest
// object above it that has a handler of that kind).
#pragma once

#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class GameObject;

struct PointerEventData {
    // Where the pointer is, in canvas units (origin lower left).
    Vector2 position;
    // Where it went down.
    Vector2 pressPosition;
    // How far it moved since the last event.
    Vector2 delta;
    // Wheel movement of a scroll event (positive y: away from the user).
    Vector2 scrollDelta;
    // Unscaled time of the press.
    double pressTime = 0;
    // The element hit now, the element hit at the press, the object that took the press and the
    // one being dragged.
    Ref<GameObject> pointerCurrentRaycast;
    Ref<GameObject> rawPointerPress;
    Ref<GameObject> pointerPress;
    Ref<GameObject> pointerDrag;
    bool dragging = false;
    // Cleared once a drag or a long press has taken the gesture: the release is then no click.
    bool eligibleForClick = false;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    // Called on the object that took the press, wherever the pointer is released.
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    // Press and release on the same object, without a drag or a long press in between.
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

class ILongPressHandler {
public:
    virtual ~ILongPressHandler() = default;
    // Seconds (real time) the pointer must be held still on the element.
    virtual float LongPressSeconds() const { return 0.5f; }
    // Called once per press when that time has passed; the release is then no click.
    virtual void OnLongPress(PointerEventData& data) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};

class IDropHandler {
public:
    virtual ~IDropHandler() = default;
    // Called on the element under the pointer when a drag ends over it.
    virtual void OnDrop(PointerEventData& data) = 0;
};

class IScrollHandler {
public:
    virtual ~IScrollHandler() = default;
    virtual void OnScroll(PointerEventData& data) = 0;
};

// Elements that take keyboard focus (text fields) learn when they gain and lose it.
class ISelectHandler {
public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect() = 0;
    virtual void OnDeselect() = 0;
};
