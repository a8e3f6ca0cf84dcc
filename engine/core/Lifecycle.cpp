/*
 * Compares what each component has been through, kept in flags such as created_ and activated_,
 * with what its object's state now calls for, and runs the hooks that close the gap. Refresh does
 * this for whole subtrees through Create and then Sync, while the destroy functions run the
 * closing hooks and then remove the object or component from its owner. Hooks can change the tree
 * or destroy things, so these passes work on lists gathered beforehand and hold components through
 * Refs.
 */
#include "engine/core/Lifecycle.h"

#include <algorithm>

#include "engine/core/EngineInternal.h"
#include "engine/core/Scene.h"
#include "engine/core/Timers.h"

namespace {
// Lists a parent before its children, and this sets the order in which hooks run across a subtree.
void CollectObjects(GameObject* o, std::vector<GameObject*>& out) {
    out.push_back(o);
    for (GameObject* c : o->Children()) CollectObjects(c, out);
}
}  // namespace

bool Lifecycle::IsLive(const GameObject* object) {
    return object && !object->isTemplate_ && object->scene_ && object->scene_->activated_;
}

void Lifecycle::Create(Component* component) {
    if (component->created_ || component->pendingDestroy_) return;
    GameObject* owner = component->owner_;
    // A component on an inactive object is not created yet; created_ stays false, and a later
    // Refresh tries again once the object is active.
    if (!owner || !IsLive(owner) || !owner->ActiveInHierarchy()) return;
    EngineInternal::HookScope scope;
    // Set before the hook, so a nested Create on the same component returns at once instead of
    // running the hook twice.
    component->created_ = true;
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        EngineInternal::RegisterBehaviour(b);
        b->OnCreated();
    }
}

void Lifecycle::Sync(Behaviour* b) {
    if (!IsAlive(b)) return;
    GameObject* owner = b->owner_;
    bool want = b->created_ && b->enabled_ && !b->pendingDestroy_ && IsLive(owner) &&
                owner->ActiveInHierarchy();
    // Makes repeated calls harmless: a hook runs only when the wanted and current states differ.
    // Hiding a parent turns `want` false for an active behaviour below it, which gets one
    // OnDeactivated, and further calls do nothing.
    if (want == b->activated_) return;
    EngineInternal::HookScope scope;
    // The new state is recorded before the hook, so a Sync nested in the hook compares against it.
    EngineAccess::SetActivated(b, want);
    if (want) {
        // Hiding and showing a behaviour before its start has run must not queue it a second time.
        if (!b->started_ && !b->startQueued_) {
            b->startQueued_ = true;
            EngineInternal::QueueStart(b);
        }
        b->OnActivated();
    } else {
        b->OnDeactivated();
        // Follows the hook, so that routines started in OnDeactivated are stopped as well.
        RoutineScheduler::StopAllOf(b);
    }
}

void Lifecycle::Refresh(GameObject* root) {
    Refresh(std::vector<GameObject*>{root});
}

void Lifecycle::Refresh(const std::vector<GameObject*>& roots) {
    EngineInternal::HookScope scope;
    std::vector<GameObject*> objects;
    for (GameObject* r : roots) CollectObjects(r, objects);
    // Weak references, because a hook may free a component further down the list; its entry then
    // reads as null and is skipped.
    std::vector<Ref<Component>> components;
    for (GameObject* o : objects)
        for (auto& c : o->components_) components.emplace_back(c.get());
    // Every creation hook of the subtree runs before any enable hook.
    for (auto& c : components)
        if (Component* live = c.Get()) Create(live);
    for (auto& c : components)
        if (auto* b = dynamic_cast<Behaviour*>(c.Get())) Sync(b);
}

void Lifecycle::MarkPendingDestroy(GameObject* object) {
    // Told once, for the top of the subtree (its parent is marked before its children).
    if (!object->pendingDestroy_ && !(object->parent_ && object->parent_->pendingDestroy_))
        object->NotifyChanged();
    object->pendingDestroy_ = true;
    // Each component carries its own mark, since GetComponent and Create test the component and
    // not its object.
    for (auto& c : object->components_) c->pendingDestroy_ = true;
    for (auto& child : object->children_) MarkPendingDestroy(child.get());
}

void Lifecycle::DestroyNow(GameObject* object) {
    if (!IsAlive(object)) return;
    Ref<GameObject> guard(object);
    {
        EngineInternal::HookScope scope;
        std::vector<GameObject*> objects;
        CollectObjects(object, objects);
        std::vector<Ref<Behaviour>> behaviours;
        for (GameObject* o : objects)
            for (auto& c : o->components_)
                if (auto* b = dynamic_cast<Behaviour*>(c.get())) behaviours.emplace_back(b);
        // The whole subtree is deactivated before the first destroy hook, so no OnDestroyed runs
        // while a listed behaviour is still waiting for its OnDeactivated.
        for (auto& r : behaviours) {
            Behaviour* b = r.Get();
            if (b && b->activated_) {
                EngineAccess::SetActivated(b, false);
                b->OnDeactivated();
            }
        }
        for (auto& r : behaviours) {
            Behaviour* b = r.Get();
            if (!b) continue;
            RoutineScheduler::StopAllOf(b);
            Timers::CancelAllOf(b);
            if (b->created_) {
                // Cleared first, so a nested destroy from the hook does not run OnDestroyed again.
                // A behaviour that was never created gets no destroy hook.
                b->created_ = false;
                b->OnDestroyed();
            }
        }
    }
    if (!guard) return;  // a hook destroyed it already
    object = guard.Get();
    if (GameObject* parent = object->parent_) {
        auto& siblings = parent->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [object](auto& c) { return c.get() == object; });
        if (it != siblings.end()) siblings.erase(it);  // frees the subtree
    } else if (object->scene_) {
        // TakeRoot hands over the owning pointer, and resetting it frees the subtree.
        object->scene_->TakeRoot(object).reset();
    }
}

void Lifecycle::DestroyComponentNow(Component* component) {
    if (!IsAlive(component)) return;
    Ref<Component> guard(component);
    component->pendingDestroy_ = true;
    if (component->owner_) component->owner_->NotifyChanged();
    if (auto* b = dynamic_cast<Behaviour*>(component)) {
        EngineInternal::HookScope scope;
        if (b->activated_) {
            EngineAccess::SetActivated(b, false);
            b->OnDeactivated();
        }
        RoutineScheduler::StopAllOf(b);
        Timers::CancelAllOf(b);
        if (b->created_) {
            b->created_ = false;
            b->OnDestroyed();
        }
    }
    // The hooks may have freed the component, so its owner is read only after this check.
    if (!guard) return;
    GameObject* owner = component->owner_;
    if (!owner) return;
    auto& list = owner->components_;
    auto it = std::find_if(list.begin(), list.end(),
                           [component](auto& c) { return c.get() == component; });
    if (it != list.end()) {
        list.erase(it);
        ++owner->componentsVersion_;
        // The second notice: the first told of the pending removal, this one comes when the list
        // no longer holds the component.
        owner->NotifyChanged();
    }
}
