/*
 * Fills one offered card from its option and hands the player's pick back to that option. Init has
 * to run first, because OnUpgrade does nothing without an option, and the pick itself does not
 * redraw the card.
 */
#include "live/events/SurvivalUpgradeOptionObject.h"

#include "engine/core/GameObject.h"
#include "live/events/SurvivalUpgradeOption.h"

void SurvivalUpgradeOptionObject::Init(SurvivalUpgradeOption* option) {
    survivalUpgradeOption = option;
    if (!option) return;
    const bool canRise = option->level < option->MaxLevel();
    if (GameObject* mark = canUpgradeIcon.Get()) mark->SetActive(canRise);
    if (Text* t = optionDescriptionText.Get()) t->SetText(option->NextDescriptionString());
    if (Image* icon = optionIconImage.Get()) {
        const std::string next = option->NextIcon();
        icon->SetSprite(next);
        // An empty sprite name hides the icon object, so a reused card shows no leftover picture.
        icon->GetGameObject()->SetActive(!next.empty());
    }
    if (Image* background = backgroundImage.Get())
        background->SetSprite(canRise ? normalBackground : maxLevelBackground);
    Transform* stars = starsParentTransform.Get();
    if (!stars || !starObjectTemplate) return;
    for (GameObject* old : stars->GetGameObject()->Children()) Destroy(old);
    // Levels count from 0, so a maximum of 4 gives five stars. At level 1 the empty look is off
    // for stars 0 and 1 and on for 2 to 4.
    for (int32_t i = 0; i <= option->MaxLevel(); ++i) {
        GameObject* star = Instantiate(*starObjectTemplate, stars->GetGameObject());
        if (!star) continue;
        const auto children = star->Children();
        if (!children.empty()) children.front()->SetActive(i > option->level);
    }
}

void SurvivalUpgradeOptionObject::OnUpgrade() {
    if (survivalUpgradeOption) survivalUpgradeOption->Upgrade();
}
