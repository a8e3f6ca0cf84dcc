/*
 * Finds the bullet's own collider once, at creation, and keeps it.
 */
#include "battle/laser/LazeBeam.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Entities::Bullets {

void LazeBeam::OnCreated() {
    col.Reset(GetComponent<Collider2D>());
}

}  // namespace Entities::Bullets
