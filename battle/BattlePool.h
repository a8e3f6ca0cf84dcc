// Where battle objects (fighters, effects, projectiles) come from and go back to: copies of a
// template are made once and kept, inactive, when despawned, to be handed out again by the next
// spawn of the same template. Callers only ever use Spawn and Despawn, so the engine's object
// pool can take this over in one place.
#pragma once

#include "engine/core/GameObject.h"

namespace BattlePool {
// A live copy of `original` under `parent` (world position not kept), activated.
GameObject* Spawn(const GameObject& original, GameObject* parent);
template <class T>
T* Spawn(const T* component, GameObject* parent) {
    if (!component || !component->GetGameObject()) return nullptr;
    GameObject* copy = Spawn(*component->GetGameObject(), parent);
    if (!copy) return nullptr;
    // The copy's matching component: same type, same position in its object.
    const auto& from = component->GetGameObject()->Components();
    const auto& to = copy->Components();
    for (size_t i = 0; i < from.size() && i < to.size(); ++i)
        if (from[i].get() == component) return dynamic_cast<T*>(to[i].get());
    return copy->GetComponent<T>();
}
// Deactivates at once (its routines and timers stop) and gives the object back.
void Despawn(GameObject* object);
// Copies handed out and not given back, and copies waiting for reuse; for tests and benchmarks.
size_t LiveCount();
size_t IdleCount();
}  // namespace BattlePool
