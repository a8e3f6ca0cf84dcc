// The survival event's battle mode. What its battle's loot needs of it is here: the coins and
// experience collected in the running survival battle and their counters.
#pragma once

#include <cstdint>

#include "core/base/Singleton.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class SurvivalEventController : public Singleton<SurvivalEventController> {
public:
    // Coins dropped in the running survival battle.
    int64_t coinsCollected = 0;
    // Experience gained in the running survival battle.
    int64_t expCollected = 0;
    Ref<Text> coinsCollectedText;
    Ref<Text> expText;

    // Adds `amount` experience (the event's levels follow from it).
    virtual void CheckLevelUp(int64_t amount) { expCollected += amount; }
    // Shows the experience gained on the event's experience text.
    virtual void UpdateExpTexts();
};
