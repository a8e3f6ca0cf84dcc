// Builds the templates of the profile, rename, avatar and cheat popups, and the battle screen's
// profile bar ("UserInforBarButton") with the player's name.
#pragma once

class BattleInfo;
class BuyMoreNinjaScrollPopup;
class NinjaEventPopup;
class BattleState;
class GameObject;
class PopupController;

class ProfileLayout {
public:
    static void BuildPopups(PopupController* popups);
    // The ninja event's two template-only popups (kept by the popup controller).
    static const BuyMoreNinjaScrollPopup* buyMoreNinjaScrollPopup;
    static const NinjaEventPopup* ninjaEventPopup;
    static void BuildHomeBar(GameObject* start, BattleState* home, BattleInfo* info);
};
