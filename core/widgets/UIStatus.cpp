/*
 * Applies one on/off flag to sprite, text colour, button and scale, with the variants building on
 * the base Init.
 */
#include "core/widgets/UIStatus.h"

#include "core/widgets/ButtonPress.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void UIStatus::Init(bool isOn) {
    if (Image* i = image.Get()) i->SetSprite(isOn ? onSprite : offSprite);
    if (Text* t = text.Get()) t->color = isOn ? kOnTextColor : kOffTextColor;
}

void ButtonStatus::Init(bool isOn) {
    UIStatus::Init(isOn);
    Button* b = button.Get();
    if (!b) return;
    b->interactable = isOn;
    // This also kills a punch still running on the button.
    if (!isOn)
        if (auto* press = GetComponent<ButtonPress>()) press->ResetScale();
}

void UIScaleStatus::ScaleUI(bool isOn) {
    Init(isOn);
    if (!isOn) return;
    Transform* t = GetTransform();
    t->SetLocalScale({0, 0, 0});
    // An earlier pop must end before the new one starts; SetTarget below is what lets this call
    // find it.
    Tween::KillOf(t);
    Sequence::Create()
        .Append(Tween::Scale(t, 1.5f, scaleTime).SetEase(Ease::OutQuad))
        .Append(Tween::Scale(t, 1.0f, scaleTime).SetEase(Ease::OutQuad))
        .SetTarget(t);
}
