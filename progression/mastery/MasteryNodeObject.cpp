/*
 * Draws a tile from its node's stored state; Init reads everything afresh, so it has to be called
 * again after a change to a level, an upgrade or a prerequisite.
 */
#include "progression/mastery/MasteryNodeObject.h"

#include "engine/core/GameObject.h"
#include "progression/mastery/MasteryNode.h"

void MasteryNodeObject::Init() {
    if (!node) return;
    const int level = node->Level();
    const int max = node->MaxLevel();
    const bool met = node->PrerequisitesMet();
    // Unmet prerequisites win over the level. With a maximum of 3, level 0 takes the default
    // sprite, 1 and 2 the upgraded one and 3 the maximum one.
    if (Image* bg = backgroundImage.Get())
        bg->SetSprite(!met          ? notUnlockedBackgroundSprite
                      : level == 0  ? defaultLevelBackgroundSprite
                      : level < max ? upgradedLevelBackgroundSprite
                                    : maxLevelBackgroundSprite);
    if (Image* icon = iconImage.Get()) icon->SetSprite(node->iconSprite);
    if (Text* t = levelText.Get()) t->SetText(std::to_string(level) + "/" + std::to_string(max));
    if (Text* t = maxLevelText.Get()) t->GetGameObject()->SetActive(level >= max);
    if (GameObject* o = upgradingObject.Get()) o->SetActive(node->IsUpgrading());
    // Every line gets the same flag, so a single unfinished prerequisite leaves them all off.
    for (const Ref<UIStatus>& line : lines)
        if (UIStatus* l = line.Get()) l->Init(met);
}

void MasteryNodeObject::PlayShinyEffect() {
    for (const Ref<UIShiny>& s : shinyEffects)
        if (UIShiny* shiny = s.Get()) shiny->Play(kShineSeconds);
}
