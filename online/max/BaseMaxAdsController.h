// A template of a rewarded and interstitial ad controller over the mediation SDK, for apps
// that want one: a subclass names its two ad units and the four texts of its impressions.
// It loads both kinds once the mediation SDK has started, retries failed loads with a
// back-off (2, 4, 8, 16, 32, then 64 s of game time), keeps one pair of callbacks per shown
// ad, and reports every step to the SDK. The game's own controller is MaxAdsController.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/events/Action.h"
#include "engine/events/ActionSubscriptions.h"
#include "platform/ads/AdInfo.h"
#include "sdk/IInterstitialAd.h"
#include "sdk/IVideoRewardAd.h"

class BaseMaxAdsController : public Behaviour, public IVideoRewardAd, public IInterstitialAd {
public:
    bool isLoadingRewardVideo = false;
    bool isLoadingInterstitial = false;
    std::function<void()> onUserEarnedReward;
    std::function<void()> onAdClosed;
    std::function<void()> onAdFullClosed;
    int retryRewardedVideoAttempt = 0;
    int retryInterstitialAttempt = 0;
    Action<const AdMediationConfiguration&> OnSdkInitializedEvent;
    bool isRewardShowing = false;
    bool isInterstitialShowing = false;
    bool isInterstitialClick = false;
    bool isRewardedClick = false;

    bool IsRewardOrInterShowing() const { return isRewardShowing || isInterstitialShowing; }
    bool IsRewardOrInterClicked() const { return isInterstitialClick || isRewardedClick; }
    void ReleaseMarkAdClick();

    void LoadRewardedVideo() override;
    bool IsVideoRewardAdsReady() override;
    bool IsInterstitialAdsReady() override;
    void LoadInterstitial() override;
    // Nothing ready, or an ad already on screen: nothing happens and no callback ever runs.
    void ShowInterstitial(std::function<void()> onAdClosed) override;
    void ShowVideoAds(std::function<void()> onUserEarnedReward,
                      std::function<void()> onAdClosed) override;

protected:
    friend class AdMediationBinding;

    void OnCreated() override;
    void OnStarted() override;
    void OnDestroyed() override;

    virtual std::string GetRewardVideoAdUnitId() = 0;
    virtual std::string GetInterstitialAdUnitId() = 0;
    virtual std::string GetTargetLevel() = 0;
    virtual std::string GetGroup() = 0;
    virtual std::string GetSubGroup() = 0;
    virtual std::string GetUserType() = 0;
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
    Routine WaitMaxSDKInitSuccess();

    ActionSubscriptions subscriptions_;
};
