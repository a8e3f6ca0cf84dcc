// The primary pointer, keys and typed text of the current frame. A source (the window, or a test
// through the Simulate calls) queues raw events; they are handled at the start of the next
// frame, in order, and routed to UI elements by the event system.
#pragma once

#include <optional>
#include <string>

#include "engine/math/Vector.h"

class GameObject;

enum class Key {
    Escape,  // also the phone's back button
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    Left,
    Right,
    Up,
    Down,
    // Letters, in alphabetical order (the window maps a to z here).
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Count
};

class Input {
public:
    // The primary pointer (a touch or the left mouse button) went down during this frame.
    static bool PointerDown();
    static bool PointerHeld();
    // It went up during this frame.
    static bool PointerUp();
    // Where the pointer is, in canvas units (origin lower left, 1080 x 1920).
    static Vector2 PointerPosition();
    // The same in window pixels (origin top left).
    static Vector2 PointerScreenPosition();
    // Wheel movement during this frame (positive y: away from the user).
    static Vector2 ScrollDelta();
    static bool GetKeyDown(Key key);
    // Escape or the phone's back button during this frame.
    static bool BackPressed() { return GetKeyDown(Key::Escape); }
    // Text typed during this frame (UTF-8).
    static const std::string& TextInput();

    // What a source reports; handled at the start of the next frame.
    static void QueuePointerDown(Vector2 canvas);
    static void QueuePointerMove(Vector2 canvas);
    static void QueuePointerUp(Vector2 canvas);
    static void QueueScroll(Vector2 delta);
    static void QueueKeyDown(Key key);
    static void QueueText(const std::string& text);

    // Test shortcuts, in canvas units: a press, a move with the pointer down, a release, and a
    // click (press and release handled in the same frame).
    static void SimulatePress(Vector2 canvas) { QueuePointerDown(canvas); }
    static void SimulateMove(Vector2 canvas) { QueuePointerMove(canvas); }
    static void SimulateRelease(Vector2 canvas) { QueuePointerUp(canvas); }
    static void SimulateClick(Vector2 canvas);
    // A drag from one point to another in `steps` moves, released at the end, all in the next
    // frame.
    static void SimulateDrag(Vector2 from, Vector2 to, int steps = 4);
    static void SimulateKey(Key key) { QueueKeyDown(key); }
    static void SimulateText(const std::string& text) { QueueText(text); }

    // The first active UI object named `name` (or reached by a "a/b/c" path of names) in the
    // running scenes, top-most layer first; null when there is none.
    static GameObject* FindUIObject(const std::string& name);
    // The centre of a UI object in canvas units, or nothing when it is not on a canvas.
    static std::optional<Vector2> CanvasCenterOf(const GameObject* object);
    // Clicks at the centre of the object, through the same hit-testing a mouse click takes:
    // what is on top there gets the click, as it would for a person. False (logged) when the
    // object is missing, inactive or not on a canvas.
    static bool ClickObject(const GameObject* object);
    static bool ClickByName(const std::string& name);

    // Forgets the pointer and every queued event (tests; the engine reset does it too).
    static void Reset();

private:
    friend class EventSystem;
    static void BeginFrame();
};
