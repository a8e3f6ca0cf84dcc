// One tile of the mastery tree: the node's icon, its level out of the maximum, a background
// for locked, fresh, raised and maxed nodes, the upgrading mark and the lines from its
// prerequisites.
#pragma once

#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIShiny.h"

class MasteryNode;

class MasteryNodeObject : public CoreBehaviour {
public:
    static constexpr float kShineSeconds = 1.2f;

    MasteryNode* node = nullptr;
    Ref<GameObject> nodeSelected;
    Ref<GameObject> upgradingObject;
    std::string defaultLevelBackgroundSprite;
    std::string upgradedLevelBackgroundSprite;
    std::string maxLevelBackgroundSprite;
    std::string notUnlockedBackgroundSprite;
    Ref<Button> button;
    Ref<Image> backgroundImage;
    Ref<Image> iconImage;
    Ref<Text> levelText;
    Ref<Text> maxLevelText;
    std::vector<Ref<UIStatus>> lines;
    std::vector<Ref<UIShiny>> shinyEffects;

    void Init();
    void PlayShinyEffect();
};
