// Builds the recurring events by code from their content: per event the shop popup with its
// offers and the currency-pack popup (set on the popup controller in content order), and on
// the battle screen the event with its button, its flying reward and its bonus enemy; the
// packs' store products and their grants go to the purchase controller.
#pragma once

class BattleState;
class PopupController;
class PurchaseController;
class RecurringEventController;
class UIController;

class RecurringEventLayout {
public:
    static void BuildPopups(PopupController* popups);
    // "RecurringEventButton" on the screen's start view; the events go on the controller's
    // list in content order.
    static void BuildEvents(BattleState* home, RecurringEventController* controller,
                            UIController* ui, PurchaseController* purchases);
};
