/*
 * Fills one bar with its icon and numbers and plays its show and hide through animator triggers.
 * ModifierController calls OnShow and Init on a new bar and OnHide later, after which the bar
 * destroys its own object. A missing icon, text or animator is skipped.
 */
#include "core/modifiers/ModifierChangeBar.h"

#include "core/utilities/Utilities.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void ModifierChangeBar::Init(float oldValue, float valueChange, const std::string& statIconSprite,
                             const std::string& typeModifierString) {
    if (Image* icon = iconImage.Get()) {
        icon->SetSprite(statIconSprite);
        // The native size comes from the sprite, so this follows SetSprite.
        icon->SetNativeSize();
    }
    if (Text* current = currentValueText.Get())
        current->SetText(Utilities::DefaultNumberText(oldValue) + typeModifierString);
    if (Text* change = valueChangeText.Get())
        change->SetText(Utilities::DefaultNumberText(valueChange) + typeModifierString);
}

void ModifierChangeBar::OnShow() {
    if (Animator* a = animator.Get()) a->SetTrigger("Show");
}

void ModifierChangeBar::OnHide() {
    if (Animator* a = animator.Get()) a->SetTrigger("Hide");
    // A bar that is inactive or disabled does not start the delayed removal; it is destroyed at
    // once, with no wait for the fade.
    if (IsActiveAndEnabled())
        StartRoutine(RemoveLater());
    else
        Destroy(GetGameObject());
}

Routine ModifierChangeBar::RemoveLater() {
    co_await WaitForSecondsRealtime(kRemoveDelay);
    Destroy(GetGameObject());
}
