// The battle HUD's button that lists the cards picked in this battle.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/core/Transform.h"

class SupportCardInventoryBtn : public CoreBehaviour {
public:
    // The button's picture: where the picked cards' icons fly to.
    Ref<Transform> imgBtn;

    // Opens the inventory popup.
    void OnClick();
};
