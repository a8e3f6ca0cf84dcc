// One offered card of the survival level-up choice: the option's next icon and description,
// a star per level (filled for the levels taken), and the look of an option at its maximum.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SurvivalUpgradeOption;

class SurvivalUpgradeOptionObject : public CoreBehaviour {
public:
    SurvivalUpgradeOption* survivalUpgradeOption = nullptr;
    // Shown while the option can still rise.
    Ref<GameObject> canUpgradeIcon;
    // One star per level; its first child is the empty look, shown for the levels not taken.
    const GameObject* starObjectTemplate = nullptr;
    Ref<Transform> starsParentTransform;
    Ref<Button> button;
    Ref<Image> backgroundImage;
    Ref<Image> optionIconImage;
    Ref<Text> optionDescriptionText;
    std::string normalBackground;
    std::string maxLevelBackground;

    void Init(SurvivalUpgradeOption* option);
    // The card's pick: the option rises one level.
    void OnUpgrade();
};
