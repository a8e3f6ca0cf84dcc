// Builds the login calendars by code from their content: one popup template per calendar
// (its day tiles with their rewards, collected look and collect burst), set on the popup
// controller in content order, and the calendars' buttons on the battle screen.
#pragma once

class BattleState;
class GameObject;
class PopupController;

class DailyRewardLayout {
public:
    static void BuildCalendars(PopupController* popups);
    // "DailyRewardButton_<id>" per calendar under `parent`, set on the screen's list in the
    // same order as the controller's calendars.
    static void BuildButtons(GameObject* parent, BattleState* state);
};
