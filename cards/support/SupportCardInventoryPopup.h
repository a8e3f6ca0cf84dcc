// The list of the cards picked in this battle; the game is paused while it is open.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/core/Transform.h"

class SupportCardUI;

class SupportCardInventoryPopup : public BigPopup {
public:
    Ref<Transform> cardContainer;
    const SupportCardUI* cardUITemplate = nullptr;
    // Says so while no card has been picked, in place of an empty box.
    Ref<GameObject> emptyNotice;

    // Pauses the game and shows a tile for every picked card, in pick order.
    void ShowInventory();

protected:
    void OnActivated() override;
    void OnDeactivated() override;
};
