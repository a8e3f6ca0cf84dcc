// The battle HUD: the food counter with its progress slider and the parents of the battle's
// buttons.
#pragma once

#include <cstdint>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"

class Slider;
class Text;

class BattleUI : public CoreBehaviour {
public:
    int64_t currentFood = 0;
    Ref<Transform> groupSpawnAllyButtonUI;
    Ref<Transform> useSkillCardButtonTransform;
    Ref<Transform> supportCardBackgroundUITransform;
    Ref<Slider> foodProcessSlider;
    // The x2-speed button's object.
    Ref<GameObject> x2Button;
    Ref<Text> currentFoodText;
    Ref<GameObject> getMoreFoodButton;
};
