// The support cards' look, built by code: the offer panel and its tiles, the flying icon, the
// inventory popup, and the HUD's inventory button with the experience level and bar.
#pragma once

class BattleState;
class PopupController;
class SupportCardController;
class UIController;

class SupportCardLayout {
public:
    // Real-time seconds of the panel's open and close animations.
    static constexpr float kPanelOpenSeconds = 0.583f;
    static constexpr float kPanelCloseSeconds = 0.317f;

    // The inventory popup's template, registered with the popup controller (persistent).
    static void BuildPopups(PopupController* popups);
    // The panel and icon templates (kept by the scene's UI controller), the HUD button under the
    // battle screen's play view and the experience bar beside its level label; fills the
    // controller's templates and button.
    static void BuildBattle(SupportCardController* controller, UIController* ui,
                            BattleState* screen);
};
