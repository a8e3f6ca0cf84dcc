#include "live/events/SurvivalEventResultPopup.h"

#include <algorithm>

#include "battle/popups/ButtonBinding.h"
#include "core/content/GameContent.h"
#include "core/utilities/Utilities.h"
#include "live/events/SurvivalEventController.h"
#include "progression/items/Item.h"

void SurvivalEventResultPopup::OnCreated() {
    CoinResultPopup::OnCreated();
    BindClick(x2CoinButton, this, &SurvivalEventResultPopup::CollectCoinIfWatchAds);
}

void SurvivalEventResultPopup::OnActivated() {
    CoinResultPopup::OnActivated();
    // A popup covered by another and shown again keeps the coins it fixed.
    if (fixed_) return;
    fixed_ = true;
    SurvivalEventController* run = SurvivalEventController::CachedInstance();
    coinsCollected = std::max(run ? run->coinsCollected : 0, kMinimumCoins);
    if (Text* t = coinsCollectedText.Get())
        t->SetText(Utilities::ConvertNumber(static_cast<double>(coinsCollected)));
}

void SurvivalEventResultPopup::CollectCoinIfWatchAds() {
    CollectIfWatchAds(2, Placement());
}

void SurvivalEventResultPopup::PayAfterReload() {
    // The controller of the scene just loaded: the popup lives on across the reload.
    SurvivalEventController* run = SurvivalEventController::Instance();
    Item* coin =
        run && run->coinResource ? run->coinResource : GameContent::FindItem("SurvivalEventCoin");
    if (coin && coinsCollected > 0)
        coin->Add(coinsCollected, PaymentStart(), nullptr, {}, Placement());
}
