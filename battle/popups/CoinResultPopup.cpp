/*
 * Every way of collecting ends in CollectCoins, which fixes the final amount, locks the buttons
 * and starts the reload; the subclass pays from the callback.
 */
#include "battle/popups/CoinResultPopup.h"

#include <limits>

#include "battle/popups/ButtonBinding.h"
#include "core/scenes/SceneTransitionController.h"
#include "online/ads/AdsController.h"

void CoinResultPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(exitButton, this, &CoinResultPopup::CollectCoinsFree);
}

void CoinResultPopup::CollectCoinsFree() {
    if (isClosing) return;
    CollectCoins(1);
}

void CoinResultPopup::CollectIfWatchAds(int multiply, const std::string& placement) {
    // Checked before the ad so none is shown for a popup already collected; CollectCoins checks
    // again, as a free collect may come first.
    if (isClosing || collected_) return;
    Ref<CoinResultPopup> self(this);
    if (AdsController* ads = ADS())
        ads->ShowRewardedAd(
            {},
            [self, multiply] {
                if (CoinResultPopup* live = self.Get()) live->CollectCoins(multiply);
            },
            placement);
}

std::vector<Button*> CoinResultPopup::CollectButtons() const {
    return {x2CoinButton.Get(), exitButton.Get()};
}

Transform* CoinResultPopup::PaymentStart() {
    return x2CoinButton ? x2CoinButton->GetTransform() : GetTransform();
}

void CoinResultPopup::CollectCoins(int multiply) {
    // One collect per popup, whichever buttons are pressed while the scene reloads.
    if (collected_) return;
    collected_ = true;
    // On overflow the builtin leaves a wrapped value in coinsCollected, so it is replaced by the
    // largest int64_t.
    if (__builtin_mul_overflow(coinsCollected, static_cast<int64_t>(multiply), &coinsCollected))
        coinsCollected = std::numeric_limits<int64_t>::max();
    OnCollect();
    for (Button* button : CollectButtons())
        if (button) button->interactable = false;
    Ref<CoinResultPopup> self(this);
    SceneTransitionController::ReloadGame([self] {
        if (CoinResultPopup* live = self.Get()) {
            // Payment comes before closing because it reads the popup's fields and takes a
            // transform from it.
            live->PayAfterReload();
            live->Close();
        }
    });
}
