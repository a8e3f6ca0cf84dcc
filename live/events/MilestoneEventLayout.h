// Builds the milestone events by code from their content: one popup template per event (its
// ladder of tiles, the progress bars, the countdown, the how-to-play view), set on the popup
// controller in content order, and on the battle screen each event with its button, its bar
// and its x2 points widget.
#pragma once

class BattleState;
class MilestoneEventController;
class PopupController;
class UIController;

class MilestoneEventLayout {
public:
    static void BuildPopups(PopupController* popups);
    // "MilestoneEventButton" and "MilestoneEventProgressBar" on the screen's start view; the
    // events go on the controller's list in content order.
    static void BuildEvents(BattleState* home, MilestoneEventController* controller,
                            UIController* ui);
};
