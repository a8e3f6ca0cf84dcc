/*
 * Makes the skill button template in code and wires it, with the card list and a dimming
 * background, into the skill card controller. The template's parts are stored in the button
 * component's references, which its Init and countdown later fill in. Build must run before the
 * controller spawns buttons, since spawning fails without a template.
 */
#include "battle/skills/SkillButtonLayout.h"

#include <memory>

#include "battle/skills/SkillCardController.h"
#include "battle/skills/UseSkillCardButton.h"
#include "cards/skill/SkillCardContent.h"
#include "core/screens/UiBuild.h"
#include "core/ui/UIController.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

using namespace UiBuild;

std::unique_ptr<GameObject> SkillButtonLayout::ButtonTemplate() {
    auto root = GameObject::CreateTemplate("UseSkillCardButton");
    root->AddComponent<RectTransform>()->sizeDelta = {150, 150};
    auto* frame = AddImage(root.get(), "button", true);
    auto* button = root->AddComponent<Button>();
    button->targetGraphic.Reset(frame);
    auto* use = root->AddComponent<UseSkillCardButton>();
    use->button.Reset(button);
    GameObject* selected = Box("Selected", root.get(), {176, 176});
    AddImage(selected, "skill_selected", false);
    use->skillSelectedObject.Reset(selected);
    use->iconImage.Reset(AddImage(Box("Icon", root.get(), {124, 124}), "skill_card_Burn", false));
    // The overlay is the same size as the icon and is added after it, so that it covers the icon;
    // the Burn sprite on both is replaced by the card's own in Init.
    Image* overlay = AddImage(Box("Cooldown", root.get(), {124, 124}), "skill_card_Burn", false);
    overlay->type = ImageType::Filled;
    overlay->fillMethod = FillMethod::Radial360;
    use->cooldownTimeImage.Reset(overlay);
    use->cooldownTimeText.Reset(Label("Seconds", root.get(), {140, 70}, {0, 0}, "0", 52, true));
    use->stackAmountText.Reset(Label("Charges", root.get(), {60, 50}, {50, -50}, "0", 36, true));
    GameObject* unselect = Box("Unselect", root.get(), {60, 60}, {55, 55});
    AddImage(unselect, "skill_unselect", false);
    use->unselectSkillObject.Reset(unselect);
    return root;
}

void SkillButtonLayout::Build(SkillCardController* controller, UIController* ui,
                              GameObject* screen) {
    if (!controller || !ui) return;
    controller->cards = SkillCardContent::Cards();
    // The UI controller takes over the template object and the skill controller keeps only a plain
    // pointer to its component, so the template has to outlive every spawn.
    controller->useSkillCardButtonTemplate =
        ui->AdoptTemplate(ButtonTemplate())->GetComponent<UseSkillCardButton>();
    // Without a screen the cards and template are still set up; only the background is left out.
    if (!screen) return;
    GameObject* background = Stretched("SkillBackground", screen);
    Image* dim = AddImage(background, "skill_background", false);
    dim->color = {0, 0, 0, 0.25f};
    dim->raycastTarget = false;
    background->SetSiblingIndex(0);
    background->SetActive(false);
    controller->skillBackgroundCanvas.Reset(background);
}
