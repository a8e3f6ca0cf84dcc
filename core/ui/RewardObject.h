// One reward shown as an icon with its amount, grayed once claimed.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

struct ItemStack;

class RewardObject : public CoreBehaviour {
public:
    // The "collected" mark; may be none.
    Ref<GameObject> collectedObject;
    Ref<Image> backgroundImage;
    Ref<Image> iconImage;
    // Required.
    Ref<Text> amountText;

    // Grays the background and the icon by `grayscaleAmount` (0 full colour, 1 fully gray),
    // shows the item's icon and the granted amount, and the mark when `collected`. False
    // (logged) when the reward has no item or the amount text is missing.
    bool Init(const ItemStack& reward, bool collected, float grayscaleAmount);
};
