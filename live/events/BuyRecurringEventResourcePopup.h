// The recurring event's currency packs, bought with real money through the store. A pack's
// currency is granted only once the store's services have verified the order, once per order.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/popups/BigPopup.h"
#include "core/ui/ItemQuantityBar.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

class RecurringEvent;

// One pack: its number (part of the grant's placement), its currency and its store product.
class RecurringEventPack : public CoreBehaviour {
public:
    int32_t id = 0;
    int64_t resourceAmount = 0;
    // Where the granted currency's icon starts.
    Ref<Image> resourceIconImage;
    // One store product per pack.
    std::string productId;
    Ref<Button> buyButton;

    // The grant's placement: the event's id + "_Pack_" + the pack's number.
    static std::string Placement(const std::string& eventId, int32_t packId);
};

class BuyRecurringEventResourcePopup : public BigPopup {
public:
    Ref<RecurringEvent> recurringEvent;
    // Where the bought currency flies.
    Ref<ItemQuantityBar> resourceBar;
    std::vector<Ref<RecurringEventPack>> packs;

    void Init(RecurringEvent* event);
    // The pack's buy button: the store's sheet; the grant comes with the verified order.
    void BuyPack(RecurringEventPack* pack);
    // The grant of one verified order of the pack.
    void OnBuyScroll(RecurringEventPack* pack);
};
