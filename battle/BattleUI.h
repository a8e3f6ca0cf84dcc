// The battle HUD: the food counter with its progress slider and the parents of the battle's
// buttons.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"

#include "battle/controls/SpawnAllyButton.h"
#include "engine/animation/Animator.h"

class Slider;
class Text;

class BattleUI : public CoreBehaviour {
public:
    int64_t currentFood = 0;
    // Takes the trigger "Hide" when the battle ends.
    Ref<Animator> animator;
    Ref<Transform> groupSpawnAllyButtonUI;
    Ref<Transform> useSkillCardButtonTransform;
    Ref<Transform> supportCardBackgroundUITransform;
    Ref<Slider> foodProcessSlider;
    // The x2-speed button's object.
    Ref<GameObject> x2Button;
    Ref<Text> currentFoodText;
    Ref<GameObject> getMoreFoodButton;
    // One spawn button is made from it per bought ally kind (a template outside the scene).
    const SpawnAllyButton* spawnAllyButtonTemplate = nullptr;
    std::vector<Ref<SpawnAllyButton>> listSpawnAllyButton;
};
