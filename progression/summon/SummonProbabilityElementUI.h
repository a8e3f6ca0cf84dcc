// One row of the odds popup: an icon, a name in a colour and a chance in percent.
#pragma once

#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SummonProbabilityElementUI : public CoreBehaviour {
public:
    Ref<Image> iconImage;
    Ref<Text> contentText;
    Ref<Text> probabilityText;

    void Init(const std::string& iconSprite, const std::string& contentLocalizedString,
              Color contentColor, float probability);
};
