// Builds the battle's popup templates by code (win, lose, pause, flying reward, x2-speed offer
// and the chest tip) on the shared popup look, and registers them with the popup controller.
#pragma once

class PopupController;

class BattlePopupLayout {
public:
    // Fills the controller's battle template fields; the templates live as long as it does.
    static void Build(PopupController* popups);
};
