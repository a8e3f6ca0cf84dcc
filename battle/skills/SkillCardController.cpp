/*
 * Spawns skill buttons from the template, keeps them in a list and finds cards by id.
 */
#include "battle/skills/SkillCardController.h"

#include "battle/skills/UseSkillCardButton.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"

UseSkillCardButton* SkillCardController::SpawnUseSkillCardButton(SkillCard* skillCard,
                                                                 Transform* parent) {
    if (!useSkillCardButtonTemplate) {
        Log::Error("the skill card controller has no button template");
        return nullptr;
    }
    UseSkillCardButton* b =
        Instantiate(useSkillCardButtonTemplate, parent ? parent->GetGameObject() : nullptr);
    if (!b) return nullptr;
    if (skillCard) b->GetGameObject()->SetName("UseSkillCardButton_" + skillCard->id);
    useSkillCardButtons.emplace_back(b);
    // A null card is accepted: the button is still listed, and Init leaves it without icon or
    // charges.
    b->Init(skillCard);
    return b;
}

// Null entries are skipped, and of cards with the same id the first one wins.
SkillCard* SkillCardController::FindCard(const std::string& id) const {
    for (SkillCard* c : cards)
        if (c && c->id == id) return c;
    return nullptr;
}
