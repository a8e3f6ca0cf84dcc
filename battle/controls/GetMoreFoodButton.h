// The HUD's extra food: once per battle, a rewarded ad grants the food of 25 seconds of
// production. Shown from the sixth battle of the game on.
#pragma once

#include <cstdint>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"

class GetMoreFoodButton : public CoreBehaviour {
public:
    static constexpr float kSecondsOfFood = 25;

    Ref<Text> foodAmountText;
    // The food one use grants.
    int32_t foodAmount = 0;
    // Uses left in this battle: one with every new HUD.
    int32_t numberOfTimesWatchAds = 1;

    void Init(float foodProduction);
    void UpdateStatus();
    // The button: the rewarded ad, and the food when it closes.
    void OnGetMoreFood();

protected:
    void OnCreated() override;

private:
    void GrantFood();
};
