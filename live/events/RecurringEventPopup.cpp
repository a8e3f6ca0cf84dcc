/*
 * Runs the open shop. Init binds it to an event, writes the prices and subscribes to the
 * currency's change event, and each change switches the offers on or off again. BuyItem decides
 * from the quantity at that moment between paying and opening the packs. The subscription is kept
 * as an event name and a token, released on a new Init or on destruction.
 */
#include "live/events/RecurringEventPopup.h"

#include "core/popups/PopupController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "live/events/BuyRecurringEventResourcePopup.h"
#include "live/events/RecurringEvent.h"
#include "progression/items/Resource.h"

void RecurringEventPopup::Init(GameEvent* event) {
    // Null for an event of another kind; the base Init still runs, but no prices are written and
    // no subscription is started.
    recurringEvent.Reset(dynamic_cast<RecurringEvent*>(event));
    GameEventPopup::Init(event);
    RecurringEvent* recurring = recurringEvent.Get();
    if (!recurring || !recurring->resource) return;
    if (ItemQuantityBar* bar = resourceBar.Get()) {
        bar->item = recurring->resource;
        bar->UpdateText();
    }
    for (const Ref<BuyRecurringEventItemButton>& b : buyItemButtons)
        if (BuyRecurringEventItemButton* offer = b.Get())
            if (Text* price = offer->resourceAmountText.Get())
                price->SetText(
                    Utilities::ConvertNumber(static_cast<double>(offer->resourceAmount)));
    UpdateBuyItemButtonsStatus();
    // Init can run again on the same popup. Without this the new token would overwrite the old
    // one, and the old subscription could no longer be ended.
    StopListening();
    listenedEvent_ = recurring->resource->OnQuantityChangeString();
    Ref<RecurringEventPopup> self(this);
    listenToken_ = EventBus::StartListening(listenedEvent_, [self] {
        if (RecurringEventPopup* live = self.Get()) live->UpdateBuyItemButtonsStatus();
    });
}

void RecurringEventPopup::UpdateBuyItemButtonsStatus() {
    RecurringEvent* recurring = recurringEvent.Get();
    // Without an event or currency this is 0, which turns off any offer priced 1 or more. 50 owned
    // covers a price of 50 but not 51.
    const int64_t owned = recurring && recurring->resource ? recurring->resource->Quantity() : 0;
    for (const Ref<BuyRecurringEventItemButton>& b : buyItemButtons)
        if (BuyRecurringEventItemButton* offer = b.Get())
            if (UIStatus* status = offer->uiStatus.Get())
                status->Init(owned >= offer->resourceAmount);
}

void RecurringEventPopup::BuyItem(BuyRecurringEventItemButton* button) {
    RecurringEvent* recurring = recurringEvent.Get();
    if (!button || !recurring || !recurring->resource) return;
    Resource* currency = recurring->resource;
    // The quantity is read afresh, not taken from the button's status. With 80 owned and a price
    // of 100 the packs open; with 120 owned the price is spent first, then the rewards are added.
    if (currency->Quantity() < button->resourceAmount) {
        PopupController* popups = POPUP();
        if (!popups || !buyResourcePopup) return;
        if (auto* packs = popups->ShowPopup(buyResourcePopup)) packs->Init(recurring);
        return;
    }
    ItemQuantityBar* bar = resourceBar.Get();
    currency->Spend(button->resourceAmount, bar ? bar->quantityText.Get() : nullptr, recurring->id);
    for (const ItemStack& reward : button->rewards)
        if (reward.item)
            reward.item->Add(reward.CalculatedAmount(), button->rewardsTransform.Get(), nullptr, {},
                             recurring->id);
}

void RecurringEventPopup::ShowItemInfor(GameObject* infor) {
    if (infor) infor->SetActive(!infor->ActiveSelf());
}

void RecurringEventPopup::ShowHowToPlayUi() {
    if (GameObject* main = mainUi.Get()) main->SetActive(false);
    if (GameObject* howTo = howToPlayUi.Get()) howTo->SetActive(true);
}

void RecurringEventPopup::HideHowToPlayUi() {
    if (GameObject* main = mainUi.Get()) main->SetActive(true);
    if (GameObject* howTo = howToPlayUi.Get()) howTo->SetActive(false);
}

void RecurringEventPopup::StopListening() {
    // Token 0 marks no subscription, so a repeated call does nothing.
    if (listenToken_) EventBus::StopListening(listenedEvent_, listenToken_);
    listenToken_ = 0;
}

void RecurringEventPopup::OnDestroyed() {
    StopListening();
    GameEventPopup::OnDestroyed();
}
