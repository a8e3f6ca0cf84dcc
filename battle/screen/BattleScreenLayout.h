// Builds the battle screen by code: the battlefield's camera, path graph and scene parents, the
// start view (chooser, chest bar, ally frames, upgrades, start button), the play view with the
// HUD's parent, and the templates of the HUD, the ally frame, the spawn button and the chest.
#pragma once

class BattleController;
class BattleState;
class GameObject;
class Scene;
class UIController;

class BattleScreenLayout {
public:
    // Where the lane sits on the canvas: the camera is placed so that world y = 0 is drawn
    // here (canvas units from the bottom).
    static constexpr float kLaneCanvasY = 1240;
    // Half the world height the camera shows: the 6-unit lane fits the portrait width.
    static constexpr float kCameraSize = 5.6f;

    // The camera, the path graph and the controller's parents and HUD template.
    static void BuildBattlefield(Scene& scene, BattleController* battle, UIController* ui);
    // The screen's views under `screen` (the BattleState's object), its fields set.
    static void BuildScreen(GameObject* screen, BattleState* state, UIController* ui);
};
