/*
 * Sells packs of a recurring event's resource through the store and adds the amount once the order
 * succeeds. Init must bind the event first, because the purchase callback and the grant both read
 * it from the popup. BuyPack starts the order, and its callback passes the pack to OnBuyScroll.
 */
#include "live/events/BuyRecurringEventResourcePopup.h"

#include "engine/core/GameObject.h"
#include "live/events/RecurringEvent.h"
#include "online/store/PurchaseController.h"
#include "progression/items/Resource.h"

std::string RecurringEventPack::Placement(const std::string& eventId, int32_t packId) {
    // Event id "spring" and pack 2 give "spring_Pack_2".
    return eventId + "_Pack_" + std::to_string(packId);
}

void BuyRecurringEventResourcePopup::Init(RecurringEvent* event) {
    // The event is kept even when there is no bar to update, since granting depends on it and not
    // on the bar.
    recurringEvent.Reset(event);
    if (ItemQuantityBar* bar = resourceBar.Get(); bar && event && event->resource) {
        bar->item = event->resource;
        bar->UpdateText();
    }
}

void BuyRecurringEventResourcePopup::BuyPack(RecurringEventPack* pack) {
    PurchaseController* store = PurchaseController::CachedInstance();
    if (!pack || !store || pack->productId.empty()) return;
    Ref<BuyRecurringEventResourcePopup> self(this);
    Ref<RecurringEventPack> packRef(pack);
    // Granted here while the popup is open; the product's own grant covers an order finished
    // after the popup or the run is gone.
    store->Buy(pack->productId, [self, packRef] {
        BuyRecurringEventResourcePopup* live = self.Get();
        RecurringEventPack* p = packRef.Get();
        // Returning false tells the store that nothing was granted here; true is returned only
        // after OnBuyScroll has run.
        if (!live || !p || !live->recurringEvent) return false;
        live->OnBuyScroll(p);
        return true;
    });
}

void BuyRecurringEventResourcePopup::OnBuyScroll(RecurringEventPack* pack) {
    RecurringEvent* event = recurringEvent.Get();
    if (!pack || !event || !event->resource) return;
    Image* icon = pack->resourceIconImage.Get();
    ItemQuantityBar* bar = resourceBar.Get();
    // The icon and the bar are the two ends of the flight; either may be unset, and null is then
    // passed in its place.
    event->resource->Add(pack->resourceAmount, icon ? icon->GetTransform() : nullptr,
                         bar ? bar->GetTransform() : nullptr, {},
                         RecurringEventPack::Placement(event->id, pack->id));
}
