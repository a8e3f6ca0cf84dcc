// Builds the battle's popup templates by code (win, lose, pause, flying reward, x2-speed offer
// and the chest tip) on the shared popup look, and registers them with the popup controller.
#pragma once

#include <memory>

class GameObject;
class PopupController;

class BattlePopupLayout {
public:
    // Fills the controller's battle template fields; the templates live as long as it does.
    static void Build(PopupController* popups);
    // A reward icon template (a RewardObject with its background, icon, amount and mark).
    static std::unique_ptr<GameObject> MakeRewardTemplate();
};
