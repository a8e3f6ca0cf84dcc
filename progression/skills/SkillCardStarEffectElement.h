// One star-effect line of the skill popup: the star and its effect, dimmed until reached.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "core/utilities/LocalizedTextInfor.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SkillCardStarEffectElement : public CoreBehaviour {
public:
    static constexpr float kNotReachedGrey = 0.53f;

    Ref<Image> starImage;
    Ref<Text> effectText;

    void Init(const LocalizedTextInfor& localizedTextInfor, bool opened);
};
