// Rewarded ads and the interstitial policy.
#pragma once

#include <functional>
#include <string>

#include "core/base/Singleton.h"
#include "engine/time/DateTime.h"

class AdsController : public SingletonPersistent<AdsController> {
public:
    // Ads on unless the no-ads pack was bought ("Show_Ads": 0 on, 1 off).
    bool ShowAds() const;
    void SetShowAds(bool value);
    int BattlesNeededToShowInterstitial() const;
    void SetBattlesNeededToShowInterstitial(int value);

    // While ads are off both actions run at once. While they are on, the ad plays when one is
    // loaded and the device is online; otherwise the ad-not-ready popup opens and neither runs.
    void ShowRewardedAd(std::function<void()> onUserEarnedReward,
                        std::function<void()> onRewardedAdClosed, const std::string& placement);

    // Whether a rewarded video is loaded and ready to play.
    bool RewardedAdReady() const { return false; }
    DateTime InterstitialResetTime() const { return interstitialResetTime_; }

protected:
    void OnStarted() override;

private:
    DateTime interstitialResetTime_;
};
