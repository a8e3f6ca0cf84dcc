// Where battle objects (fighters, effects, projectiles) come from and go back to. Copies are
// made from templates and destroyed on despawn until the engine's object pool takes this over;
// callers only ever use these two functions.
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
// How many copies are live (made and not yet given back); for tests and benchmarks.
size_t LiveCount();
}  // namespace BattlePool
