// Builds the templates of the menu, news, mailbox, gift-code, settings, rating, update and
// no-internet popups and sets them on the popup controller; and the battle screen's menu
// button with its dot.
#pragma once

class BattleState;
class GameObject;
class PopupController;

class MenuLayout {
public:
    static void BuildPopups(PopupController* popups);
    // "MenuButton" with its "MenuNoticeIcon" on the start view of the home screen.
    static void BuildHomeButton(GameObject* start, BattleState* home);
};
