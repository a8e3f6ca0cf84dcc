// The ads sample: shows the total play time each second, and shows a rewarded video or an
// interstitial through the ad manager, marking the SDK's play time around the ad.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class Text;

class TestAdsController : public Behaviour {
public:
    Ref<Text> textTime;

    void ShowInterstitial();
    void ShowVideoAds();

protected:
    void OnStarted() override;

private:
    Routine ShowTime();
};
