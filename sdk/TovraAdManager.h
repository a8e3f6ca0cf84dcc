// The SDK's front for showing a rewarded video or an interstitial from several sources: the
// in-house network and outside sources (every IAdsInterface on the manager's object and its
// active children). The ads service decides per show which side goes first; the other side is
// the fall-back. When neither has an ad, the optional `onNoAd` of the show says so.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/IAdsInterface.h"

class AdInhouseController;

class TovraAdManager : public Behaviour {
public:
    Ref<AdInhouseController> adInhouseController;
    std::vector<IAdsInterface*> adOutHouseController;

    void AddAdOutHouseController(IAdsInterface* adController);

    virtual bool IsRewardVideoAdsReady();
    virtual bool IsInterstitialReady();
    virtual bool CanShowAds(const std::string& adsName);
    virtual void ShowVideoAds(std::function<void()> onUserEarnedReward,
                              std::function<void()> onAdClosed,
                              std::function<void()> onNoAd = nullptr);
    virtual void ShowInterstitial(std::function<void()> OnShowCompleted,
                                  std::function<void()> onAdClosed,
                                  std::function<void()> onNoAd = nullptr);

protected:
    void OnStarted() override;

private:
    bool ShowVideoAdsOutHouse(const std::function<void()>& onUserEarnedReward,
                              const std::function<void()>& onAdClosed);
    bool ShowVideoAdsInHouse(const std::function<void()>& onUserEarnedReward,
                             const std::function<void()>& onAdClosed);
    bool ShowInterstitialOutHouse(const std::function<void()>& OnShowCompleted,
                                  const std::function<void()>& onAdClosed);
    bool ShowInterstitialInHouse(const std::function<void()>& OnShowCompleted,
                                 const std::function<void()>& onAdClosed);
};
