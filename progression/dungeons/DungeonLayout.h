// Builds the dungeon screen (the tile list and the run's view), the dungeon tile template and
// the five dungeon popups by code.
#pragma once

class DungeonState;
class PopupController;
class UIController;

class DungeonLayout {
public:
    static void BuildScreen(DungeonState* state, UIController* ui);
    // Fills the controller's dungeon template fields.
    static void BuildPopups(PopupController* popups);
};
