// The ready-made ad manager: one per run (the first survives scene loads, later ones remove
// themselves), with the manager's choices unchanged.
#pragma once

#include "sdk/TovraAdManager.h"

class CustomAdsController : public TovraAdManager {
public:
    // Null until a controller has started, and null again once the recorded one is destroyed, so
    // callers must check it.
    static CustomAdsController* Instance() { return instance_.Get(); }
    static void ResetForTests() { instance_.Reset(nullptr); }

    bool IsRewardVideoAdsReady() override { return TovraAdManager::IsRewardVideoAdsReady(); }
    bool IsInterstitialReady() override { return TovraAdManager::IsInterstitialReady(); }
    // The argument is ignored: no name blocks an ad here. A subclass that limits ads by place
    // overrides this.
    bool CanShowAds(const std::string&) override { return true; }
    void ShowVideoAds(std::function<void()> onUserEarnedReward, std::function<void()> onAdClosed,
                      std::function<void()> onNoAd = nullptr) override {
        // The callbacks are moved on to the base class, so they are empty or unspecified here
        // after the call.
        TovraAdManager::ShowVideoAds(std::move(onUserEarnedReward), std::move(onAdClosed),
                                     std::move(onNoAd));
    }
    void ShowInterstitial(std::function<void()> OnShowCompleted, std::function<void()> onAdClosed,
                          std::function<void()> onNoAd = nullptr) override {
        TovraAdManager::ShowInterstitial(std::move(OnShowCompleted), std::move(onAdClosed),
                                         std::move(onNoAd));
    }

protected:
    void OnStarted() override;
    void OnDestroyed() override;

private:
    // OnDestroyed clears this only when it names the object being destroyed; otherwise removing a
    // duplicate would wipe the surviving controller's entry.
    static inline Ref<CustomAdsController> instance_;
};
