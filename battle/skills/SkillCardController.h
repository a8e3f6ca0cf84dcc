// Every skill card asset and the battle's skill buttons.
#pragma once

#include <vector>

#include "battle/skills/UseSkillCardButton.h"
#include "cards/skill/SkillCard.h"
#include "core/base/Singleton.h"
#include "engine/core/Object.h"

class Transform;

class SkillCardController : public Singleton<SkillCardController> {
public:
    // Shown while a drag-and-drop card is armed; takes no presses, so the lane stays pressable.
    Ref<GameObject> skillBackgroundCanvas;
    // The button made per equipped card (a template outside the scene).
    const UseSkillCardButton* useSkillCardButtonTemplate = nullptr;
    // Made in this scene, in creation order.
    SkillCardButtons useSkillCardButtons;
    // Every skill card; equipped cards are looked up here by item id.
    std::vector<SkillCard*> cards;

    UseSkillCardButton* SpawnUseSkillCardButton(SkillCard* skillCard, Transform* parent);
    SkillCard* FindCard(const std::string& id) const;

protected:
    // Deliberately does not register itself: the first use finds the scene's instance.
    void OnCreated() override {}
};
