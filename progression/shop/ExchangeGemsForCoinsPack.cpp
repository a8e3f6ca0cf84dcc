/*
 * Trades a fixed number of gems for coins, with the coin amount taken from an ally's price in the
 * current age. Init works out coinAmount and refreshes the button and both texts; OnExchange and
 * OnExchangeTutorial pay whatever Init stored last. While the pack is active it listens for
 * changes of the gem quantity and runs Init again, so the button follows the balance.
 */
#include "progression/shop/ExchangeGemsForCoinsPack.h"

#include "battle/campaign/Timeline.h"
#include "battle/popups/ButtonBinding.h"
#include "battle/units/Ally.h"
#include "core/data/DataController.h"
#include "core/utilities/Utilities.h"
#include "engine/events/EventBus.h"
#include "engine/store/KeyValueStore.h"
#include "progression/items/Item.h"

namespace {
constexpr const char* kTutorialPaidKey = "Exchange_Gems_For_Coins_Tutorial_Paid";
}

void ExchangeGemsForCoinsPack::OnCreated() {
    CoreBehaviour::OnCreated();
    if (ButtonStatus* status = exchangeButton.Get())
        BindClick(status->button, this, &ExchangeGemsForCoinsPack::OnExchange);
}

void ExchangeGemsForCoinsPack::OnActivated() {
    CoreBehaviour::OnActivated();
    DataController* data = DATA();
    if (data && data->gem) {
        gemEvent_ = data->gem->OnQuantityChangeString();
        // The listener captures a Ref and checks it on each call, so a call that finds the pack
        // gone does nothing.
        Ref<ExchangeGemsForCoinsPack> self(this);
        gemToken_ = EventBus::StartListening(gemEvent_, [self] {
            if (ExchangeGemsForCoinsPack* live = self.Get()) live->Init();
        });
    }
    Init();
}

void ExchangeGemsForCoinsPack::OnDeactivated() {
    CoreBehaviour::OnDeactivated();
    // A zero token means no listener was started. The event name is kept from activation so that
    // both calls use the same one.
    if (gemToken_) EventBus::StopListening(gemEvent_, gemToken_);
    gemToken_ = 0;
}

void ExchangeGemsForCoinsPack::Init() {
    DataController* data = DATA();
    const int64_t gems = data && data->gem ? data->gem->Quantity() : 0;
    if (ButtonStatus* status = exchangeButton.Get()) status->Init(gems >= gemAmount);
    if (Text* t = gemAmountText.Get()) t->SetText(Utilities::ConvertNumber(gemAmount));
    // Cleared before the lookup, so an age out of range or one with fewer than two allies gives 0
    // instead of the previous age's price.
    coinAmount = 0;
    if (data && !data->timelines.empty()) {
        const Timeline* timeline = data->timelines[data->TimelineId()];
        const int age = data->CurrentAge();
        if (timeline && age >= 0 && static_cast<size_t>(age) < timeline->ages.size())
            if (const Age* a = timeline->ages[age]; a && a->allies.size() > 1 && a->allies[1])
                coinAmount = a->allies[1]->price.CalculatedAmount();
    }
    if (Text* t = coinAmountText.Get())
        t->SetText(Utilities::ConvertNumber(static_cast<double>(coinAmount)));
}

void ExchangeGemsForCoinsPack::OnExchange() {
    DataController* data = DATA();
    // The coin item is checked before any gems are spent, so a missing one costs nothing. With a
    // gemAmount of 50, a balance of 49 stops here and 50 goes on.
    if (!data || !data->gem || !data->coin || data->gem->Quantity() < gemAmount) return;
    data->gem->Spend(gemAmount, nullptr, "exchange_gems_for_coins");
    Transform* from = coinAmountTransform ? coinAmountTransform.Get() : GetTransform();
    data->coin->Add(coinAmount, from, nullptr, {}, "exchange_gems_for_coins");
    Init();
}

void ExchangeGemsForCoinsPack::OnExchangeTutorial() {
    // The tutorial's free exchange pays once: bound to nothing else, and a replayed step (a
    // tutorial shown again after a restore) pays nothing more.
    if (KeyValueStore::GetInt(kTutorialPaidKey, 0) == 1) return;
    DataController* data = DATA();
    if (!data || !data->coin) return;
    // Set only after the checks above, so a call without data does not use up the single payout.
    KeyValueStore::SetInt(kTutorialPaidKey, 1);
    Transform* from = coinAmountTransform ? coinAmountTransform.Get() : GetTransform();
    data->coin->Add(coinAmount, from, nullptr, {}, "exchange_gems_for_coins_tutorial");
    Init();
}
