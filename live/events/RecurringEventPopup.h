// The recurring event's shop: offers bought with the event currency, the currency counter, the
// countdown to the window's end and the how-to-play view. An offer the player cannot afford
// opens the currency packs instead.
#pragma once

#include <cstdint>
#include <vector>

#include "core/data/ItemStack.h"
#include "core/ui/ItemQuantityBar.h"
#include "core/widgets/UIStatus.h"
#include "live/events/GameEvent.h"

class BuyRecurringEventResourcePopup;
class RecurringEvent;

// One offer of the shop: its price in event currency and what it gives.
class BuyRecurringEventItemButton : public CoreBehaviour {
public:
    int64_t resourceAmount = 0;
    // Where the bought items' icons start.
    Ref<Transform> rewardsTransform;
    // On when affordable.
    Ref<UIStatus> uiStatus;
    Ref<Text> resourceAmountText;
    std::vector<ItemStack> rewards;
};

class RecurringEventPopup : public GameEventPopup {
public:
    Ref<ItemQuantityBar> resourceBar;
    const BuyRecurringEventResourcePopup* buyResourcePopup = nullptr;
    std::vector<Ref<BuyRecurringEventItemButton>> buyItemButtons;
    Ref<RecurringEvent> recurringEvent;

    // Keeps the event, starts the countdown, prices the offers, explains the event on the
    // first opening, and follows the currency's changes.
    void Init(GameEvent* event) override;
    // Every offer on exactly when the currency covers its price.
    void UpdateBuyItemButtonsStatus();
    // Pays the offer and grants its items (placement: the event's id); with too little currency
    // opens the packs and spends nothing.
    void BuyItem(BuyRecurringEventItemButton* button);
    // Shows or hides an offer's details.
    void ShowItemInfor(GameObject* infor);
    void ShowHowToPlayUi();
    void HideHowToPlayUi();

protected:
    void OnFirstOpening() override { ShowHowToPlayUi(); }
    void OnDestroyed() override;

private:
    void StopListening();
    std::string listenedEvent_;
    uint64_t listenToken_ = 0;
};
