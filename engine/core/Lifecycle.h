// The engine's bookkeeping of when each component's hooks run. Internal to engine/core.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

class Lifecycle {
public:
    // Objects of a running (activated) scene run hooks; templates and scenes still loading don't.
    static bool IsLive(const GameObject* object);
    // Brings a subtree's hooks up to date after it was created, moved, shown or hidden:
    // first every pending creation hook, then every enable or disable hook.
    static void Refresh(GameObject* root);
    static void Refresh(const std::vector<GameObject*>& roots);
    static void Sync(Behaviour* behaviour);
    static void Create(Component* component);
    // Runs the disable and destroy hooks of a subtree, then frees it.
    static void DestroyNow(GameObject* object);
    static void DestroyComponentNow(Component* component);
    static void MarkPendingDestroy(GameObject* object);
};

// Fix-ups of the references copied with a template; see Ref's copy constructor.
namespace detail {
struct RefFixup {
    void* ref;
    void (*remap)(void*, const CloneMap&);
};
}  // namespace detail
