// The shop's gem offers: the daily free pack (GemPackFree) and the paid packs (GemPackIAP).
#pragma once

#include <cstdint>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"

class GemPack : public CoreBehaviour {
public:
    // Gems per claim or purchase.
    int32_t gem = 0;
    // Where the flying gem icons start.
    Ref<Transform> gemIcon;

protected:
    Transform* IconStart() { return gemIcon ? gemIcon.Get() : GetTransform(); }
};
