// Routes the pointer to UI elements: hit-testing in draw order (the last drawn element under the
// pointer is hit), then press, release, click, long press, drag and drop, and wheel events to
// the handlers of the element hit or of the nearest object above it that has one. Runs at the
// start of every frame, after the layout pass.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/PointerHandlers.h"
#include "engine/math/Vector.h"

class EventSystem {
public:
    // Installs the per-frame pass (layout, then input) unless the engine already runs it. UI
    // objects and the input calls do this themselves.
    static void Ensure();
    // The per-frame pass, callable directly by drivers that step outside the engine's hooks.
    static void ProcessFrame();

    // The top-most element (an image or text that takes raycasts) at a point in canvas units:
    // layers by sorting order, and within a layer the hierarchy order. Hidden objects, disabled
    // elements, masked-out parts and subtrees whose canvas groups do not block raycasts are
    // passed through.
    static GameObject* Raycast(Vector2 canvasPoint);
    // Every element at the point, top-most first.
    static std::vector<GameObject*> RaycastAll(Vector2 canvasPoint);
    // The same found by walking every layer's tree, as the kept lists of raycast targets are
    // found: what those lists must always agree with.
    static std::vector<GameObject*> RaycastAllByWalk(Vector2 canvasPoint);
    static bool IsPointerOverUI();

    // The object that handles events of kind T for `object`: the object itself or the nearest
    // one above it with an active, enabled component implementing T.
    template <class T>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o; o = o->Parent())
            if (HasHandler<T>(o)) return o;
        return nullptr;
    }
    template <class T>
    static bool HasHandler(const GameObject* o) {
        for (auto& c : o->Components()) {
            if (!dynamic_cast<T*>(c.get())) continue;
            auto* b = dynamic_cast<Behaviour*>(c.get());
            if (!b || b->IsActiveAndEnabled()) return true;
        }
        return false;
    }

    // The element with keyboard focus (a text field), or null.
    static GameObject* Selected();
    static void SetSelected(GameObject* object);

    // How far (canvas units) the pointer must move while down before a drag begins.
    static float DragThreshold();
    static void SetDragThreshold(float units);

private:
    friend class Input;
    static void PointerDown(Vector2 p);
    static void PointerMove(Vector2 p);
    static void PointerUp(Vector2 p);
    static void Scroll(Vector2 p, Vector2 delta);
    static void CheckLongPress();
    static void ResetState();
};
