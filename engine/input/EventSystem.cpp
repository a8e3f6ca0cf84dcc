/*
 * Turns pointer input into handler calls on UI objects. ProcessFrame updates the canvases, starts
 * the input frame and then checks for a long press, while PointerDown, PointerMove and PointerUp
 * carry one press through the shared State. That state records who was pressed, who may drag and
 * whether a click is still possible. Targets come from a top-first raycast and are resolved per
 * handler type by GetEventHandler. Objects are kept between events as Refs and looked up again
 * after handlers run, since a handler may destroy them.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <functional>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/SessionHook.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIElements.h"

namespace {
struct State {
    PointerEventData data;
    bool pressed = false;
    Ref<GameObject> longPressTarget;
    bool longPressFired = false;
    Ref<GameObject> selected;
    // In the units of the pointer positions; resetting the state also brings it back to 16.
    float dragThreshold = 16;
};
State& St() {
    static State s;
    return s;
}

SessionHook& Hook() {
    static SessionHook hook(
        FramePhase::BeforeTick, [] { EventSystem::ProcessFrame(); },
        [] {
            Input::Reset();
            St() = State{};
        });
    return hook;
}

// Runs `call` on every active, enabled component of `target` that implements T. The list is
// taken first and each handler checked again before its call, since handlers may hide or
// destroy what they hang on.
template <class T, class F>
bool Execute(GameObject* target, F&& call) {
    if (!target) return false;
    std::vector<Ref<Component>> found;
    for (auto& c : target->Components())
        if (dynamic_cast<T*>(c.get())) found.emplace_back(c.get());
    // Becomes true only when a handler is really called; a target whose matching behaviours are
    // all disabled gives false.
    bool any = false;
    for (auto& r : found) {
        Component* c = r.Get();
        if (!c) continue;
        // A component that is not a Behaviour skips the enabled test and is called.
        if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->IsActiveAndEnabled()) continue;
        any = true;
        call(*dynamic_cast<T*>(c));
    }
    return any;
}

template <class T, class F>
GameObject* ExecuteHierarchy(GameObject* from, F&& call) {
    GameObject* target = EventSystem::GetEventHandler<T>(from);
    if (target) Execute<T>(target, call);
    // The object found is returned even if none of its handlers was enabled to run.
    return target;
}

// The hits of a layer by a walk of its tree, bottom first.
void WalkHits(Canvas* canvas, Vector2 p, const std::function<void(GameObject*)>& hit) {
    WalkCanvas(canvas, [&](const UIVisit& v) {
        if (!v.rect) return true;
        if (v.clipped && !v.clip.Contains(p)) return true;
        if (!v.raycasts) return true;
        bool target = false;
        for (Graphic* g : UIElements::Of(v.object).graphics)
            if (g->Enabled() && g->raycastTarget && g->IsRaycastLocationValid(p)) {
                // One accepting graphic is enough, and leaving the loop reports the object once
                // however many it has.
                target = true;
                break;
            }
        if (target && v.canvas->ContainsCanvasPoint(v, p)) hit(v.object);
        return true;
    });
}

// Whether the target of a layer's list is hit at `p`: the walk's test, once the bounds
// passed.
bool Hit(const UIHitList& list, size_t i, Vector2 p) {
    const UIHitTarget& t = list.targets[i];
    if (t.clipped && !t.clip.Contains(p)) return false;
    bool valid = false;
    // A target's graphics are a run in the list's shared array: firstGraphic 5 with graphicCount 2
    // means entries 5 and 6.
    for (uint32_t g = 0; g < t.graphicCount && !valid; ++g)
        valid = list.graphics[t.firstGraphic + g]->IsRaycastLocationValid(p);
    Vector2 local;
    // The point is taken into the target's own space and tested against its local rectangle; a
    // matrix that cannot be inverted counts as a miss.
    return valid && t.toWorld.Invert(p, local) && t.localRect.Contains(local);
}

// The hits at `p`, top-most first, until `hit` returns false: each layer's list scanned from
// its top, or its tree walked when it keeps none.
void Hits(Vector2 p, const std::function<bool(GameObject*)>& hit) {
    std::vector<Canvas*> layers = Canvas::DrawOrder();
    for (auto layer = layers.rbegin(); layer != layers.rend(); ++layer) {
        if (const UIHitList* list = (*layer)->HitTargets()) {
            // `i` starts one past the last target, and each LastWithin call gets the previous
            // index, so the scan goes on below it until kNone.
            for (size_t i = list->targets.size(); (i = list->LastWithin(i, p)) != UIHitList::kNone;)
                if (Hit(*list, i, p) && !hit(list->targets[i].object)) return;
            continue;
        }
        // The walk reports bottom first, so the whole layer is collected and then read backwards.
        // Stopping early saves the remaining callbacks, not the walk.
        std::vector<GameObject*> walked;
        WalkHits(*layer, p, [&](GameObject* o) { walked.push_back(o); });
        for (auto o = walked.rbegin(); o != walked.rend(); ++o)
            if (!hit(*o)) return;
    }
}

void Deselect() {
    State& s = St();
    GameObject* old = s.selected.Get();
    // Cleared before OnDeselect runs, so a handler that reads or sets the selection does not find
    // the old object and deselect it twice.
    s.selected.Reset();
    if (old) Execute<ISelectHandler>(old, [](ISelectHandler& h) { h.OnDeselect(); });
}
}  // namespace

void EventSystem::Ensure() {
    Hook().Ensure();
}

void EventSystem::ResetState() {
    // Drops the press and the selection silently: no OnPointerUp, OnEndDrag or OnDeselect is sent.
    St() = State{};
}

GameObject* EventSystem::Raycast(Vector2 p) {
    GameObject* top = nullptr;
    Hits(p, [&](GameObject* o) {
        top = o;
        // Refusing further hits at the first one ends the scan at the top-most object.
        return false;
    });
    return top;
}

std::vector<GameObject*> EventSystem::RaycastAll(Vector2 p) {
    std::vector<GameObject*> all;
    Hits(p, [&](GameObject* o) {
        all.push_back(o);
        return true;
    });
    return all;
}

std::vector<GameObject*> EventSystem::RaycastAllByWalk(Vector2 p) {
    std::vector<GameObject*> all;
    for (Canvas* canvas : Canvas::DrawOrder())
        WalkHits(canvas, p, [&](GameObject* o) { all.push_back(o); });
    // Layers and the objects within them were both gathered bottom first, so one reversal gives
    // the top-first order of RaycastAll.
    std::reverse(all.begin(), all.end());
    return all;
}

bool EventSystem::IsPointerOverUI() {
    return Raycast(Input::PointerPosition()) != nullptr;
}

GameObject* EventSystem::Selected() {
    Ensure();
    return St().selected.Get();
}

void EventSystem::SetSelected(GameObject* object) {
    Ensure();
    if (St().selected == object) return;
    // The old object hears OnDeselect before the new one hears OnSelect; a null `object` stops
    // after this step.
    Deselect();
    if (!object) return;
    St().selected.Reset(object);
    Execute<ISelectHandler>(object, [](ISelectHandler& h) { h.OnSelect(); });
}

float EventSystem::DragThreshold() {
    return St().dragThreshold;
}

void EventSystem::SetDragThreshold(float units) {
    // Negative values become 0, at which the first move of a press already counts as far enough.
    St().dragThreshold = std::max(0.0f, units);
}

void EventSystem::ProcessFrame() {
    Ensure();
    // Positions first, so that the events of this frame hit what is drawn.
    Canvas::UpdateCanvases();
    Input::BeginFrame();
    CheckLongPress();
}

void EventSystem::PointerDown(Vector2 p) {
    State& s = St();
    // A second press first releases the one still held, at its last position, so its handlers get
    // their ending before the data is overwritten.
    if (s.pressed) PointerUp(s.data.position);
    PointerEventData& d = s.data;
    d = PointerEventData{};
    d.position = d.pressPosition = p;
    // Unscaled time lets a long press ripen while the time scale is 0.
    d.pressTime = Time::UnscaledTime();
    d.eligibleForClick = true;
    s.pressed = true;
    s.longPressFired = false;

    GameObject* hit = Raycast(p);
    d.pointerCurrentRaycast.Reset(hit);
    d.rawPointerPress.Reset(hit);

    // Focus follows the press: pressing anything else takes it from a text field.
    GameObject* selectable = GetEventHandler<ISelectHandler>(hit);
    // A hit without a select handler gives null here, which clears the selection.
    if (selectable != s.selected.Get()) SetSelected(selectable);

    GameObject* press = ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    // With no down handler, the click handler's object stands in as the press, so an object that
    // handles only clicks can still be clicked on release.
    if (!press) press = GetEventHandler<IPointerClickHandler>(hit);
    d.pointerPress.Reset(press);
    // Looked up from the hit independently of the press, so the press and the drag may belong to
    // different objects.
    d.pointerDrag.Reset(GetEventHandler<IDragHandler>(hit));
    s.longPressTarget.Reset(GetEventHandler<ILongPressHandler>(hit));
}

void EventSystem::PointerMove(Vector2 p) {
    State& s = St();
    PointerEventData& d = s.data;
    // The step since the last pointer event, not since the press; it is kept up to date even with
    // no press.
    d.delta = p - d.position;
    d.position = p;
    if (!s.pressed) return;
    // Straight distance from the press point. With a threshold of 16 and a press at (100, 100),
    // (110, 112) is about 15.6 away and too near, while (112, 112) is about 17 and far.
    bool far = Vector2::Distance(p, d.pressPosition) >= s.dragThreshold;
    // Going far once ends the long press for good, even if the pointer comes back.
    if (far) s.longPressTarget.Reset();
    GameObject* drag = d.pointerDrag.Get();
    if (!drag) return;
    if (!d.dragging && far) {
        Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
        d.dragging = true;
        // A drag taken by another object than the press ends the press: no click follows.
        if (d.pointerPress.Get() != drag) {
            if (GameObject* press = d.pointerPress.Get())
                Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
            d.eligibleForClick = false;
            d.pointerPress.Reset();
        }
    }
    // The move that begins a drag also sends the first OnDrag. The target is fetched again because
    // OnBeginDrag may have destroyed it.
    if (d.dragging)
        if (GameObject* target = d.pointerDrag.Get())
            Execute<IDragHandler>(target, [&](IDragHandler& h) { h.OnDrag(d); });
}

void EventSystem::PointerUp(Vector2 p) {
    State& s = St();
    if (!s.pressed) return;
    PointerEventData& d = s.data;
    d.delta = p - d.position;
    d.position = p;
    // Cleared before any handler runs, so a nested PointerUp returns at once.
    s.pressed = false;
    s.longPressTarget.Reset();
    GameObject* hit = Raycast(p);
    d.pointerCurrentRaycast.Reset(hit);
    if (GameObject* press = d.pointerPress.Get()) {
        Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
        // A click needs the release to resolve to the very object recorded as the press: pressing
        // A and releasing over B sends A its OnPointerUp and no click. The press is read again in
        // case OnPointerUp destroyed it.
        GameObject* click = GetEventHandler<IPointerClickHandler>(hit);
        if (d.eligibleForClick && click && click == d.pointerPress.Get())
            Execute<IPointerClickHandler>(click,
                                          [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    }
    if (d.dragging) {
        // The drop comes before the end of the drag, and pointerDrag is still set, so the receiver
        // can see what was dropped.
        ExecuteHierarchy<IDropHandler>(hit, [&](IDropHandler& h) { h.OnDrop(d); });
        if (GameObject* drag = d.pointerDrag.Get())
            Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    }
    d.dragging = false;
    d.pointerPress.Reset();
    d.pointerDrag.Reset();
    d.rawPointerPress.Reset();
}

void EventSystem::Scroll(Vector2 p, Vector2 delta) {
    // Works on a copy, so scrolling during a press leaves that press's position and delta alone.
    PointerEventData d = St().data;
    d.position = p;
    d.scrollDelta = delta;
    GameObject* hit = Raycast(p);
    d.pointerCurrentRaycast.Reset(hit);
    ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(d); });
}

void EventSystem::CheckLongPress() {
    State& s = St();
    // Fires at most once per press, and not once a drag has begun.
    if (!s.pressed || s.longPressFired || s.data.dragging) return;
    GameObject* target = s.longPressTarget.Get();
    if (!target || !target->ActiveInHierarchy()) return;
    float seconds = 0.5f;
    bool found = false;
    for (auto& c : target->Components())
        if (auto* h = dynamic_cast<ILongPressHandler*>(c.get())) {
            // The shortest wait among the target's components counts: 0.8 and 0.6 give 0.6.
            seconds = found ? std::min(seconds, h->LongPressSeconds()) : h->LongPressSeconds();
            found = true;
        }
    if (!found || Time::UnscaledTime() - s.data.pressTime < seconds) return;
    s.longPressFired = true;
    // Both flags are set before the handlers run: the release that follows makes no click, and
    // later frames do not fire again.
    s.data.eligibleForClick = false;
    Execute<ILongPressHandler>(target, [&](ILongPressHandler& h) { h.OnLongPress(s.data); });
}
