// The timed life of one tentacle, run beside it (the tentacle's own component is switched off
// while it rises and sinks, which would stop its routines): rise, fight, sink, die. Every step
// acts only on the tentacle's life it was started for.
#pragma once

#include "battle/units/TargetLife.h"
#include "core/base/CoreBehaviour.h"

class Character;

class GreenTentacleLife : public CoreBehaviour {
public:
    // Starts the sequence on a new object under `parent`.
    static GreenTentacleLife* Start(Character* tentacle, float lifespan, Transform* parent);

private:
    Routine Sequence(float lifespan);
    UnitLife life_;
};
