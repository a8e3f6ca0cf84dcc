// The store's own confirmation sheet, as a phone's store shows over the app: a modal panel
// titled as a test purchase with the product, its price, Buy and Cancel. It sits on a canvas
// of its own above everything the game draws and destroys itself once answered.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

struct StoreProduct;
class Button;

class StoreSheet : public Behaviour {
public:
    // Above the popups, the feedback layer and the scene fade.
    static constexpr int kSortingOrder = 1000;

    // Shows the sheet in the active scene; `answered(true)` on Buy, `answered(false)` on
    // Cancel, exactly once.
    static StoreSheet* Show(const StoreProduct& product, std::function<void(bool)> answered);
    // The sheet on screen, if any (tests and the window find its buttons by name too:
    // "StoreSheetBuyButton", "StoreSheetCancelButton").
    static StoreSheet* Open();

    void Answer(bool buy);

private:
    std::function<void(bool)> answered_;
};
