// The glue to the ad-mediation service: loads and shows the ads.
#pragma once

#include "core/base/Singleton.h"

class MaxAdsController : public SingletonPersistent<MaxAdsController> {
public:
    // A rewarded or interstitial ad is on screen (the reminders are not planned under it).
    bool IsRewardOrInterShowing() const { return rewardOrInterShowing_; }

protected:
    // Set while the mediation layer shows a full-screen ad.
    bool rewardOrInterShowing_ = false;
};
