// The laser kit: a gun that fires bullets or a beam, the beam with its edge collider and
// scrolling texture, and the small effect and bullet pieces. The kit is self-contained: no game
// rule calls it, and its objects work wherever they are placed in a scene.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace Entities {

// A particle effect of the kit (muzzle flash, beam ends) whose colour can be changed.
class Effect : public Behaviour {
public:
    // The start colour of the object's own particles, when it has any.
    void ChangeColor(Color color);
};

}  // namespace Entities
