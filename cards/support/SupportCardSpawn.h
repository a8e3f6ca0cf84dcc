// Where the support cards put what they spawn, read from the running battle.
#pragma once

#include "core/stats/Stat.h"
#include "engine/math/Vector.h"

class GameObject;
class Transform;

namespace SupportCardSpawn {
// The ally base's spawn band (x and z of its lower end, a random height between its ends);
// without a base, the map's ally base position with a random height between the lane's bounds.
Vector3 AllySpawnPoint();
// The middle of the field on the ally base's spawn band (the world origin without one).
Vector3 CenterSpawnPoint();
// The battle's parents of fighters and of effects (null without a battle).
Transform* CharactersParent();
Transform* VfxParent();
// A pooled copy of `templateObject` at the world origin under the effects' parent.
GameObject* SpawnEffect(const GameObject* templateObject);
}  // namespace SupportCardSpawn

// The calculated value of a stat of a template (or of a live unit), on a clone: the stat itself
// is not touched.
float CalculatedOf(const Stat& stat, float minValue, float maxValue);

// A live unit spawned from a unit template, as class T (null when it is not one).
template <class T, class Template>
T* SpawnAs(const Template* unitTemplate, Vector3 position, Transform* parent, float lifespan) {
    return unitTemplate ? dynamic_cast<T*>(unitTemplate->Spawn(position, parent, lifespan))
                        : nullptr;
}
