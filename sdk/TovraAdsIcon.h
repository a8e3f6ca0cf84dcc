// A small in-house icon placed in a screen: after a delay (10 s of real time) it shows the
// icon creative once; a click opens the creative's link.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/TovraAdsData.h"

class GameObject;
class RawImage;

class TovraAdsIcon : public Behaviour {
public:
    TovraAdsData adsData;
    bool hasAdsData = false;
    Ref<RawImage> adsImage;
    Ref<GameObject> iconBackground;
    int delay = 10;

    void OnClickAds();

protected:
    void OnStarted() override;

private:
    Routine IEShowIcon();
};
