// Builds the main screens and the navigation bar by code: five panels (dungeon, battle,
// evolution with mastery, cards with skills, shop), each with its screens, the sub-tab rows of
// the panels that hold two screens, and the bottom bar, all set on the game-state controller.
// The battle screen's own views are built by the battle screen's layout.
#pragma once

class GameStateController;
class GameObject;
class PurchaseController;
class UIController;

class ScreensLayout {
public:
    static constexpr float kBottomBarHeight = 200;

    // Builds under the UI controller's main canvas and fills both controllers' fields. The
    // shop's packs are granted through `purchases`, the scene's own controller as placed.
    static void Build(GameStateController* states, UIController* ui, PurchaseController* purchases);
};
