#include "online/ads/AdsController.h"

#include "core/popups/AdNotReadyYetPopup.h"
#include "core/popups/PopupController.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

void AdsController::OnStarted() {
    interstitialResetTime_ = DateTime::MinValue();
    SetBattlesNeededToShowInterstitial(0);
}

bool AdsController::ShowAds() const {
    return KeyValueStore::GetInt("Show_Ads", 0) == 0;
}
void AdsController::SetShowAds(bool value) {
    KeyValueStore::SetInt("Show_Ads", value ? 0 : 1);
}

int AdsController::BattlesNeededToShowInterstitial() const {
    return KeyValueStore::GetInt("Battles_Needed_To_Show_Interstitial", 0);
}
void AdsController::SetBattlesNeededToShowInterstitial(int value) {
    KeyValueStore::SetInt("Battles_Needed_To_Show_Interstitial", value);
}

void AdsController::ShowRewardedAd(std::function<void()> onUserEarnedReward,
                                   std::function<void()> onRewardedAdClosed,
                                   const std::string& placement) {
    if (!ShowAds()) {
        if (onUserEarnedReward) onUserEarnedReward();
        if (onRewardedAdClosed) onRewardedAdClosed();
        return;
    }
    // No ad network is linked yet, so no ad is ever loaded: the player is told why nothing
    // happened, and neither action runs (the caller's button stays available).
    Log::Info("rewarded ad for '{}' not ready", placement);
    if (PopupController* popups = PopupController::Instance())
        popups->ShowPopup(popups->adNotReadyYetPopup);
}
