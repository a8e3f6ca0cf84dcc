/*
 * Builds the column that holds the stat-change bars and the template they are copied from. Build
 * hangs the canvas under the controller's object, hands the template to the UI controller and
 * leaves the controller a reference to the column and a plain pointer to the template's bar. The
 * template's animator states are matched to the triggers and the removal delay of
 * ModifierChangeBar.
 */
#include "core/modifiers/ModifierBarLayout.h"

#include "core/modifiers/ModifierChangeBar.h"
#include "core/modifiers/ModifierController.h"
#include "core/ui/UIController.h"
#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {
Text* BarText(GameObject* parent, const char* name, Vector2 position, Color color) {
    auto* text = CreateUIObject(name, parent, {240, 80}, position)->AddComponent<Text>();
    text->fontSize = 44;
    text->color = color;
    text->raycastTarget = false;
    return text;
}

std::unique_ptr<GameObject> BarTemplate() {
    auto root = GameObject::CreateTemplate("ModifierChangeBar");
    root->AddComponent<RectTransform>()->SetSizeDelta({640, 110});
    // The bars are for display only, so pointer input passes through them to the screen beneath.
    root->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    root->AddComponent<Image>()->SetSprite("bar");
    auto* bar = root->AddComponent<ModifierChangeBar>();
    auto* animator = root->AddComponent<Animator>();
    // Unscaled time keeps the animations in step with the real-time waits of the bar and the
    // controller, whatever the game's time scale.
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // The state names have to stay the same as the triggers that OnShow and OnHide set.
    AnimatorState show{"Show", 0.25f};
    show.animateScale = true;
    show.scaleFrom = {0.6f, 0.6f, 1};
    show.animateAlpha = true;
    show.alphaFrom = 0;
    animator->AddState(show);
    // The fade lasts as long as RemoveLater waits, so the bar is destroyed as it ends; sharing the
    // constant keeps the two equal.
    AnimatorState hide{"Hide", static_cast<float>(ModifierChangeBar::kRemoveDelay)};
    hide.animateAlpha = true;
    hide.alphaTo = 0;
    animator->AddState(hide);
    bar->animator.Reset(animator);
    auto* icon = CreateUIObject("Icon", root.get(), {90, 90}, {-250, 0})->AddComponent<Image>();
    icon->raycastTarget = false;
    bar->iconImage.Reset(icon);
    bar->currentValueText.Reset(BarText(root.get(), "CurrentValue", {-60, 0}, Color::White()));
    bar->valueChangeText.Reset(BarText(root.get(), "ValueChange", {190, 0}, {0.45f, 1, 0.4f, 1}));
    return root;
}
}  // namespace

void ModifierBarLayout::Build(ModifierController* controller, UIController* ui) {
    if (!controller) return;
    GameObject* owner = controller->GetGameObject();
    Canvas* canvas = Canvas::Create("ModifierChangeBarCanvas", owner, kBarCanvasOrder);
    GameObject* group =
        CreateUIObject("ModifierChangeBarGroup", canvas->GetGameObject(), {640, 600}, {0, 520});
    auto* column = group->AddComponent<VerticalLayoutGroup>();
    column->spacing = 12;
    controller->modifierChangeBarGroupTransform.Reset(group->GetTransform());
    // Without a UI controller the column exists but the template is left unset; ModifierController
    // then still updates its sums and shows no bars.
    if (!ui) return;
    // Ownership passes to the UI controller, so the pointer set below is good only while that
    // controller keeps the template.
    const GameObject* kept = ui->AdoptTemplate(BarTemplate());
    controller->modifierChangeBarTemplate =
        kept ? kept->GetComponent<ModifierChangeBar>() : nullptr;
}
