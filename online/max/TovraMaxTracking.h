// Mirrors every callback of the mediation SDK (rewarded, interstitial, banner, MREC) into the
// SDK's "ads_tracking" events, from a persistent object made before the first scene.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/ActionSubscriptions.h"
#include "sdk/Constants.h"

class TovraMaxTracking : public Behaviour {
public:
    static inline Ref<TovraMaxTracking> instance;

    // The start-up hook: makes the "TovraMaxTracking" object once.
    static void Initialize();
    // What the ad controllers call whenever they request a load.
    static void LoadAd(AdType adType, const std::string& adUnitId);

protected:
    void OnCreated() override;
    void OnDestroyed() override;

private:
    ActionSubscriptions subscriptions_;
};
