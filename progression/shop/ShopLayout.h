// Builds the shop's tabs and offer panels into the shop screen by code, and tells the purchase
// controller the catalogue and what each paid product grants.
#pragma once

class ShopState;
class UIController;
class PurchaseController;
class GameObject;

class ShopLayout {
public:
    static void Build(ShopState* state, PurchaseController* purchases);
    // The summon tab's panel (the summon panel goes in it).
    static GameObject* SummonPanel(ShopState* state);
};
