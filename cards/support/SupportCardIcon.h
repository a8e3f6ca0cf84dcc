// The icon of a picked support card on its way to the inventory button (pooled).
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SupportCard;

class SupportCardIcon : public CoreBehaviour {
public:
    Ref<Image> iconImage;
    Ref<Text> cardNameText;
    Ref<Text> cardInforText;

    void Init(SupportCard* card);
};
