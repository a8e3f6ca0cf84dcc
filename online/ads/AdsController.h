// Rewarded ads and the interstitial policy: the one way every feature asks for an ad. With
// ads off (the No-Ads pack) a request grants at once; with them on, a loaded ad plays while
// the device is online, and otherwise the ad-not-ready popup opens. Every rewarded view is
// logged and counted by the wrappers around the caller's two callbacks.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/base/Singleton.h"
#include "core/remote/RemoteConfigRecords.h"
#include "engine/time/DateTime.h"

class AdsController : public SingletonPersistent<AdsController> {
public:
    // Null until LoadRemoteConfig has read the policy.
    std::optional<InterstitialInfo> interstitialInfo;

    // Ads on unless the no-ads pack was bought ("Show_Ads": 0 on, 1 off).
    bool ShowAds() const;
    void SetShowAds(bool value);
    // Time of the last interstitial or closed rewarded ad ("Time_Reset_Interstitial", the
    // round-trip "O" text); the minimum date when missing or unreadable.
    DateTime TimeResetInterstitial() const;
    void SetTimeResetInterstitial(const DateTime& value);
    int BattlesNeededToShowInterstitial() const;
    void SetBattlesNeededToShowInterstitial(int value);

    // Both actions run at once while ads are off. While they are on, the ad plays when one is
    // loaded and the device is online; otherwise the ad-not-ready popup opens and neither
    // runs. Callers grant in `onRewardedAdClosed`.
    void ShowRewardedAd(std::function<void()> onUserEarnedReward,
                        std::function<void()> onRewardedAdClosed, const std::string& placement);
    // Shows an interstitial when the policy allows it; otherwise `onInterstitialClosed` runs at
    // once. Nothing in the game calls it today.
    void ShowInterstitial(std::function<void()> onInterstitialClosed, const std::string& placement);
    // Reads "interstitial_info" (the remote text, or the built-in one).
    void LoadRemoteConfig();

    // Whether a rewarded video is loaded and ready to play.
    bool RewardedAdReady() const;

protected:
    void OnStarted() override;
};
