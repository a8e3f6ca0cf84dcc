// An ad source of the SDK's ad manager: rewarded videos and interstitials from one network.
#pragma once

#include "sdk/IInterstitialAd.h"
#include "sdk/IVideoRewardAd.h"

class IAdsInterface : public IVideoRewardAd, public IInterstitialAd {
public:
    ~IAdsInterface() override = default;
};
