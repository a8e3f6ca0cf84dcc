/*
 * Fills the view from a card once the base class has run; ownership decides the icon's tint, the
 * lock and the owned-only objects together.
 */
#include "progression/skills/SkillCardObject.h"

#include "core/utilities/Utilities.h"
#include "progression/cards/Card.h"

Color SkillCardObject::OwnedTint(bool opened) {
    const float g = opened ? 1.0f : kNotOwnedGrey;
    // Alpha stays 1, so an unowned icon is {0.45, 0.45, 0.45, 1}: darker, not see-through.
    return {g, g, g, 1};
}

void SkillCardObject::Init(Card* c) {
    CardObject::Init(c);
    if (!card) return;
    ShowAlternativeReward(AdvanceMaxAmount(card) == 2);
    const bool opened = card->Opened();
    if (Image* icon = iconImage.Get()) {
        icon->SetSprite(card->iconSprite);
        icon->color = OwnedTint(opened);
    }
    // Level() counts from 0: a card at 0 reads as level 1.
    if (Text* level = levelText.Get())
        Utilities::SetLocalizedParameterValue(level, "x", std::to_string(card->Level() + 1));
    if (Image* badge = isNewCardImage.Get()) badge->GetGameObject()->SetActive(card->IsNew());
    if (Image* lock = lockImage.Get()) lock->GetGameObject()->SetActive(!opened);
    for (auto& o : ownedOnlyObjects)
        if (GameObject* object = o.Get()) object->SetActive(opened);
}
