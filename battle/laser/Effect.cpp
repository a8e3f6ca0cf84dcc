/*
 * Writes the new colour into the emitter found on the same object, if there is one.
 */
#include "battle/laser/Effect.h"

#include "engine/core/GameObject.h"
#include "engine/render/ParticleEmitter.h"

namespace Entities {

void Effect::ChangeColor(Color color) {
    if (ParticleEmitter* particles = GetComponent<ParticleEmitter>()) particles->color = color;
}

}  // namespace Entities
