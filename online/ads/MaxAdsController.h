// The game's mediation controller: one rewarded unit and one interstitial unit of the SDK
// settings ("Reward", "Inter"; the legacy rewarded unit when remote configuration asks). Once
// started by the remote-config-loaded event it waits for the mediation SDK and the "Game"
// scene, loads both kinds (2 s, then 3 s later), reloads after every show or failure with a
// back-off (2, 4, 8, 16, 32, then 64 s of game time), shows an ad when AdsController asks,
// keeps the caller's callbacks until that ad ends, and reports each step to the SDK's logs,
// the first-time counters and the revenue fan-out.
#pragma once

#include <functional>
#include <string>

#include "core/base/Singleton.h"
#include "engine/core/Routine.h"
#include "engine/events/Action.h"
#include "engine/events/ActionSubscriptions.h"
#include "platform/ads/AdInfo.h"

class MaxAdsController : public SingletonPersistent<MaxAdsController> {
public:
    std::string AD_REWARD_UNIT_ID;
    std::string AD_INTER_UNIT_ID;
    bool isLoadingRewardVideo = false;
    bool isLoadingInterstitial = false;
    // The placement of the rewarded ad on screen; emptied once its reward is received.
    std::string rewardPlacement;
    // The placement of the interstitial on screen; emptied once it is hidden.
    std::string interstitalPlacement;
    std::function<void()> onUserEarnedReward;
    std::function<void()> onAdClosed;
    std::function<void()> onAdInterstitialClosed;
    int retryRewardedVideoAttempt = 0;
    int retryInterstitialAttempt = 0;
    Action<const AdMediationConfiguration&> OnSdkInitializedEvent;
    bool isRewardShowing = false;
    bool isInterstitialShowing = false;
    bool isInterstitialClick = false;
    bool isRewardedClick = false;
    bool isInitialized = false;

    // Runs once: reads the unit ids, binds the mediation events, starts the start-up routine.
    void Init();

    bool IsVideoRewardAdsReady();
    bool IsInterstitialAdsReady();
    // Nothing ready, or an ad already on screen: nothing happens and no callback ever runs.
    virtual void ShowVideoAds(std::function<void()> onUserEarnedReward,
                              std::function<void()> onAdClosed, const std::string& placement);
    virtual void ShowInterstitial(std::function<void()> onAdClosed, const std::string& placement);
    void LoadRewardedVideo();
    void LoadInterstitial();

    // A rewarded ad or an interstitial is on screen (the reminders are not planned under it).
    bool IsRewardOrInterShowing() const { return isRewardShowing || isInterstitialShowing; }
    bool IsRewardOrInterClicked() const { return isInterstitialClick || isRewardedClick; }
    void ReleaseMarkAdClick();

    // The legacy rewarded unit when the remote flag asks for it, else AD_REWARD_UNIT_ID.
    std::string GetRewardVideoAdUnitId() const;
    std::string GetInterstitialAdUnitId() const { return AD_INTER_UNIT_ID; }
    std::string GetTargetLevel() const;
    std::string GetGroup() const { return ""; }
    std::string GetSubGroup() const { return ""; }
    std::string GetUserType() const;

protected:
    friend class AdMediationBinding;

    void OnDestroyed() override;

    virtual void LogImpression(const std::string& adUnitId, const AdInfo* adInfo);
    virtual void OnRewardedAdLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    virtual void OnRewardedAdLoadFailedEvent(const std::string& adUnitId,
                                             const AdErrorInfo& errorInfo);
    virtual void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    virtual void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId,
                                                  const AdErrorInfo& errorInfo,
                                                  const AdInfo& adInfo);
    virtual void OnRewardedAdClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    virtual void OnRewardedAdHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    virtual void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId,
                                                 const AdReward& reward, const AdInfo& adInfo);
    virtual void OnRewardedAdRevenuePaidEvent(const std::string& adUnitId, const AdInfo& adInfo);
    virtual void OnInterstitialLoadedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    virtual void OnInterstitialLoadFailedEvent(const std::string& adUnitId,
                                               const AdErrorInfo& errorInfo);
    virtual void OnInterstitialDisplayedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    virtual void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId,
                                                      const AdErrorInfo& errorInfo,
                                                      const AdInfo& adInfo);
    virtual void OnInterstitialClickedEvent(const std::string& adUnitId, const AdInfo& adInfo);
    virtual void OnInterstitialHiddenEvent(const std::string& adUnitId, const AdInfo& adInfo);
    virtual void OnInterstitialAdRevenuePaidEvent(const std::string& adUnitId,
                                                  const AdInfo& adInfo);

private:
    void GetAdSettingTovra();
    Routine StartUp();
    // This platform has no tracking-permission prompt: one frame, and done. Nothing starts it.
    Routine ShowATT();

    std::string legacyRewardUnitId_;
    ActionSubscriptions subscriptions_;
};
