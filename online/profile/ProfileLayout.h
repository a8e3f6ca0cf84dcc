// Builds the templates of the profile, rename, avatar and cheat popups, and the battle screen's
// profile bar ("UserInforBarButton") with the player's name.
#pragma once

class BattleInfo;
class BattleState;
class GameObject;
class PopupController;

class ProfileLayout {
public:
    static void BuildPopups(PopupController* popups);
    static void BuildHomeBar(GameObject* start, BattleState* home, BattleInfo* info);
};
