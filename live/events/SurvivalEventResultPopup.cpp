#include "live/events/SurvivalEventResultPopup.h"

#include <limits>

#include "battle/popups/ButtonBinding.h"
#include "core/content/GameContent.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "live/events/SurvivalEventController.h"
#include "online/ads/AdsController.h"
#include "progression/items/Item.h"

void SurvivalEventResultPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(exitButton, this, &SurvivalEventResultPopup::CollectCoinsFree);
    BindClick(x2CoinButton, this, &SurvivalEventResultPopup::CollectCoinIfWatchAds);
}

void SurvivalEventResultPopup::OnActivated() {
    BigPopup::OnActivated();
    // A popup covered by another and shown again keeps the coins it fixed.
    if (fixed_) return;
    fixed_ = true;
    SurvivalEventController* run = SurvivalEventController::CachedInstance();
    coinsCollected = std::max(run ? run->coinsCollected : 0, kMinimumCoins);
    if (Text* t = coinsCollectedText.Get())
        t->SetText(Utilities::ConvertNumber(static_cast<double>(coinsCollected)));
}

void SurvivalEventResultPopup::CollectCoinsFree() {
    if (isClosing) return;
    CollectCoins(1);
}

void SurvivalEventResultPopup::CollectCoinIfWatchAds() {
    if (isClosing || collected_) return;
    Ref<SurvivalEventResultPopup> self(this);
    if (AdsController* ads = ADS())
        ads->ShowRewardedAd(
            {},
            [self] {
                if (SurvivalEventResultPopup* live = self.Get()) live->CollectCoins(2);
            },
            Placement());
}

void SurvivalEventResultPopup::CollectCoins(int multiply) {
    if (collected_) return;
    collected_ = true;
    if (__builtin_mul_overflow(coinsCollected, static_cast<int64_t>(multiply), &coinsCollected))
        coinsCollected = std::numeric_limits<int64_t>::max();
    for (const Ref<Button>* b : {&x2CoinButton, &exitButton})
        if (Button* button = b->Get()) button->interactable = false;
    Ref<SurvivalEventResultPopup> self(this);
    auto afterReload = [self] {
        if (SurvivalEventResultPopup* live = self.Get()) live->AfterReload();
    };
    if (SceneTransitionController* transition = SCENE_TRANSITION()) {
        transition->LoadScene("Game", afterReload);
    } else {
        Log::Warning("no scene transition: reloading \"Game\" at once");
        SceneManager::LoadScene("Game");
        afterReload();
    }
}

void SurvivalEventResultPopup::AfterReload() {
    // The controller of the scene just loaded: the popup lives on across the reload.
    SurvivalEventController* run = SurvivalEventController::Instance();
    Item* coin =
        run && run->coinResource ? run->coinResource : GameContent::FindItem("SurvivalEventCoin");
    Transform* from = x2CoinButton ? x2CoinButton->GetTransform() : GetTransform();
    if (coin && coinsCollected > 0) coin->Add(coinsCollected, from, nullptr, {}, Placement());
    Close();
}
