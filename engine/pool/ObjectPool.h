// Reuse of objects made from templates: Spawn hands out an inactive copy kept from before (or a
// new one), Despawn deactivates it (its routines stop, its hooks run) and keeps it under a hidden
// root of its scene until the next Spawn of the same template. Pooled objects reset themselves
// in their own OnActivated / OnDeactivated hooks. Nothing is freed mid-scene; a scene's pooled
// objects go with the scene.
#pragma once

#include <optional>

#include "engine/math/Vector.h"

class GameObject;

class ObjectPool {
public:
    // A copy of `templateObject` under `parent` (or at the root of the active scene), active,
    // at the world `position` when given (else where the template puts it). Null when the
    // template is missing.
    static GameObject* Spawn(const GameObject& templateObject, GameObject* parent = nullptr,
                             std::optional<Vector3> position = std::nullopt);
    static GameObject* Spawn(const GameObject* templateObject, GameObject* parent = nullptr,
                             std::optional<Vector3> position = std::nullopt);
    // Returns an object to its pool. An object the pool did not spawn is destroyed instead
    // (logged); one already despawned is left alone.
    static void Despawn(GameObject* object);
    // Whether `object` came from the pool and is out (spawned, not despawned).
    static bool IsSpawned(const GameObject* object);
    // Copies of the template waiting in the pool, and copies out.
    static int CountInactive(const GameObject& templateObject);
    static int CountActive(const GameObject& templateObject);
    // Forgets every pool (their objects stay in their scenes); the engine reset does it too.
    static void Clear();
};
