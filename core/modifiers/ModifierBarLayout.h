// The stat-change bars' look, built by code: a column of bars near the top of the screen and
// the bar template (icon, value before, rise, a show and a hide on real time).
#pragma once

class GameObject;
class ModifierController;
class UIController;

class ModifierBarLayout {
public:
    // Above the screens, below the popups.
    static constexpr int kBarCanvasOrder = 90;

    // Makes the bars' canvas under the controller's object and sets its group transform and
    // its bar template (kept by the scene's UI controller).
    static void Build(ModifierController* controller, UIController* ui);
};
