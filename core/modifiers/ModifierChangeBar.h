// One stat-change bar: the stat's icon, its value before the rise and the rise. It shows and
// hides by its animator and removes itself once hidden.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class ModifierChangeBar : public CoreBehaviour {
public:
    // Seconds of real time between the hide and the bar's removal.
    static constexpr double kRemoveDelay = 0.5;

    Ref<Animator> animator;
    Ref<Image> iconImage;
    Ref<Text> currentValueText;
    Ref<Text> valueChangeText;

    void Init(float oldValue, float valueChange, const std::string& statIconSprite,
              const std::string& typeModifierString);
    void OnShow();
    // Plays the hide and destroys the bar `kRemoveDelay` seconds of real time later.
    void OnHide();

private:
    Routine RemoveLater();
};
