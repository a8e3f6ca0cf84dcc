// A battlefield: the four points a designer places on a map template.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"

class Map : public CoreBehaviour {
public:
    Ref<Transform> baseAllyPos;
    Ref<Transform> baseEnemyPos;
    // Their y values bound the lane for waves without an enemy base and for support cards.
    Ref<Transform> lowerBoundPos;
    Ref<Transform> upperBoundPos;
};
