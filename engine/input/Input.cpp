/*
 * Collects raw pointer, wheel, key and text events in a queue and turns them into state that can
 * be polled for one frame. Queue calls only append; BeginFrame clears the last frame's flags,
 * takes the queue and applies it in order, passing pointer and wheel events on to EventSystem as
 * it goes. The simulated clicks and drags use the same queue, so their effect shows only after the
 * next pass. Clicking an object finds its centre first and then queues an ordinary press and
 * release there.
 */
#include "engine/input/Input.h"

#include <array>
#include <functional>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/input/EventSystem.h"
#include "engine/log/Log.h"
#include "engine/ui/Canvas.h"

namespace {
enum class EventKind { Down, Move, Up, Scroll, Key, Text };

// For Scroll events the point holds the wheel delta, not a position. Key and Text events leave it
// at its default.
struct RawEvent {
    RawEvent(EventKind k, Vector2 p, Key key_ = Key::Count, std::string text_ = {})
        : kind(k), point(p), key(key_), text(std::move(text_)) {}
    EventKind kind;
    Vector2 point;
    Key key;
    std::string text;
};

// The held flag and the position carry over from frame to frame; BeginFrame clears down, up,
// scroll, keys and text before it applies new events.
struct State {
    std::vector<RawEvent> queue;
    bool down = false, up = false, held = false;
    Vector2 position{RectTransform::kCanvasWidth / 2, RectTransform::kCanvasHeight / 2};
    Vector2 scroll{};
    std::array<bool, static_cast<size_t>(Key::Count)> keys{};
    std::string text;
};

State& St() {
    static State s;
    return s;
}

void Queue(RawEvent e) {
    EventSystem::Ensure();
    St().queue.push_back(std::move(e));
}

// Compares the last segment first and climbs one parent per segment, so a path need not start at
// the root: "b/c" matches a "c" directly under any "b". A plain name is a path of one segment.
bool PathMatches(const GameObject* o, const std::string& path) {
    // "a/b/c" names the object "c" whose parent is "b" whose parent is "a".
    size_t end = path.size();
    const GameObject* cur = o;
    while (true) {
        size_t slash = path.rfind('/', end == 0 ? 0 : end - 1);
        size_t start = slash == std::string::npos ? 0 : slash + 1;
        if (!cur || cur->Name() != path.substr(start, end - start)) return false;
        if (slash == std::string::npos) return true;
        end = slash;
        cur = cur->Parent();
    }
}

// Depth first, a parent before its children. An inactive or dying object ends the search of its
// whole subtree.
GameObject* FindIn(GameObject* o, const std::string& path) {
    if (!o->ActiveSelf() || o->IsPendingDestroy()) return nullptr;
    if (PathMatches(o, path)) return o;
    for (size_t i = 0; i < o->ChildCount(); ++i)
        if (GameObject* f = FindIn(o->Child(i), path)) return f;
    return nullptr;
}
}  // namespace

bool Input::PointerDown() {
    EventSystem::Ensure();
    return St().down;
}
bool Input::PointerHeld() {
    EventSystem::Ensure();
    return St().held;
}
bool Input::PointerUp() {
    EventSystem::Ensure();
    return St().up;
}
Vector2 Input::PointerPosition() {
    return St().position;
}
Vector2 Input::PointerScreenPosition() {
    return CanvasScaler::CanvasToScreen(St().position);
}
Vector2 Input::ScrollDelta() {
    return St().scroll;
}
bool Input::GetKeyDown(Key key) {
    EventSystem::Ensure();
    size_t i = static_cast<size_t>(key);
    return i < St().keys.size() && St().keys[i];
}
const std::string& Input::TextInput() {
    EventSystem::Ensure();
    return St().text;
}

void Input::QueuePointerDown(Vector2 canvas) {
    Queue({EventKind::Down, canvas});
}
void Input::QueuePointerMove(Vector2 canvas) {
    Queue({EventKind::Move, canvas});
}
void Input::QueuePointerUp(Vector2 canvas) {
    Queue({EventKind::Up, canvas});
}
void Input::QueueScroll(Vector2 delta) {
    Queue({EventKind::Scroll, delta});
}
void Input::QueueKeyDown(Key key) {
    Queue({EventKind::Key, {}, key});
}
void Input::QueueText(const std::string& text) {
    if (!text.empty()) Queue({EventKind::Text, {}, Key::Count, text});
}

void Input::SimulateClick(Vector2 canvas) {
    QueuePointerDown(canvas);
    QueuePointerUp(canvas);
}

void Input::SimulateDrag(Vector2 from, Vector2 to, int steps) {
    // At least one move is sent, even for zero or negative steps. With 4 steps from x = 0 to x =
    // 100 the moves land on 25, 50, 75 and 100.
    steps = std::max(1, steps);
    QueuePointerDown(from);
    for (int i = 1; i <= steps; ++i)
        QueuePointerMove(Vector2::Lerp(from, to, static_cast<float>(i) / steps));
    QueuePointerUp(to);
}

void Input::BeginFrame() {
    State& s = St();
    s.down = s.up = false;
    s.scroll = {};
    s.keys.fill(false);
    s.text.clear();
    // Events queued by handlers during this pass wait for the next frame.
    auto events = std::move(s.queue);
    // A moved-from vector has unspecified contents, so it is emptied before handlers can queue
    // into it.
    s.queue.clear();
    for (auto& e : events) {
        switch (e.kind) {
            case EventKind::Down:
                s.position = e.point;
                // When press and release come in the same pass, down and up both end true and held
                // ends false.
                s.down = s.held = true;
                EventSystem::PointerDown(e.point);
                break;
            case EventKind::Move:
                s.position = e.point;
                EventSystem::PointerMove(e.point);
                break;
            case EventKind::Up:
                s.position = e.point;
                // A release with no press before it sets no flag, but is still passed on to the
                // event system.
                if (s.held) s.up = true;
                s.held = false;
                EventSystem::PointerUp(e.point);
                break;
            case EventKind::Scroll:
                s.scroll += e.point;
                // Uses the last known pointer position, including any move applied earlier in this
                // pass.
                EventSystem::Scroll(s.position, e.point);
                break;
            case EventKind::Key:
                // Key::Count is the size of the array and so not a valid index.
                if (e.key != Key::Count) s.keys[static_cast<size_t>(e.key)] = true;
                break;
            case EventKind::Text:
                s.text += e.text;
                break;
        }
    }
}

void Input::Reset() {
    St() = State{};
    EventSystem::ResetState();
}

GameObject* Input::FindUIObject(const std::string& name) {
    if (name.empty()) return nullptr;
    auto canvases = Canvas::DrawOrder();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it)
        if (GameObject* f = FindIn((*it)->GetGameObject(), name)) return f;
    return nullptr;
}

std::optional<Vector2> Input::CanvasCenterOf(const GameObject* object) {
    if (!object || !IsAlive(object)) return std::nullopt;
    auto* rt = object->GetComponent<RectTransform>();
    Canvas* canvas = Canvas::Of(object);
    if (!rt || !canvas) return std::nullopt;
    return canvas->ToCanvasPoint(rt->WorldCenter());
}

bool Input::ClickObject(const GameObject* object) {
    if (!object || !IsAlive(object)) {
        Log::Warning("Input: nothing to click");
        return false;
    }
    if (!object->ActiveInHierarchy()) {
        Log::Warning("Input: '{}' is not shown and cannot be clicked", object->Name());
        return false;
    }
    // The centre and the hit test below both depend on the layout, so it is brought up to date
    // first.
    Canvas::UpdateCanvases();
    auto center = CanvasCenterOf(object);
    if (!center) {
        Log::Warning("Input: '{}' is not on a canvas and cannot be clicked", object->Name());
        return false;
    }
    GameObject* top = EventSystem::Raycast(*center);
    bool inside = false;
    // A hit on a descendant counts as a hit on the object. The result only decides whether to log:
    // the click is queued even when something covers the object, and true means queued, not
    // received.
    for (const GameObject* o = top; o; o = o->Parent())
        if (o == object) inside = true;
    if (!inside)
        Log::Debug("Input: '{}' is covered by '{}' at ({}, {})", object->Name(),
                   top ? top->Name() : std::string("nothing"), center->x, center->y);
    SimulateClick(*center);
    return true;
}

bool Input::ClickByName(const std::string& name) {
    GameObject* o = FindUIObject(name);
    if (!o) {
        Log::Warning("Input: no UI object named '{}' is shown", name);
        return false;
    }
    return ClickObject(o);
}
