// A bullet of the laser kit: what it would deal and show on impact. Nothing in the game reads
// these numbers; the object only carries them and finds its own collider.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Collider2D;
class GameObject;

namespace Entities::Bullets {

class LazeBeam : public Behaviour {
public:
    int32_t damage = 1;
    Ref<GameObject> impactEffect;
    float frozenTime = 0;
    Ref<Collider2D> col;

protected:
    void OnCreated() override;
};

}  // namespace Entities::Bullets
