// Builds the survival event's screens by code: its button on the home screen's start view, the
// run's own view (phase strip, level and experience, coins, the boss bar, the HUD's parent),
// and the templates of its popups (the event popup, the level-up choice with its cards, the win
// and lose results), then hands them to the controller.
#pragma once

class BattleState;
class GameObject;
class SurvivalEventController;
class UIController;

class SurvivalEventLayout {
public:
    // `controller` as placed in the scene being built (a lookup would not see it yet).
    static void Build(SurvivalEventController* controller, BattleState* home, UIController* ui);
};
