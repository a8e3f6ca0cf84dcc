// The in-house full-screen image view: shows the cached picture and counts down (5 s of real
// time by default) before the close control appears.
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "sdk/TovraAdsData.h"

class GameObject;
class Image;
class RawImage;
class Text;

class TovraInterstitialAds : public Behaviour {
public:
    TovraAdsData adsData;
    bool hasAdsData = false;
    Ref<RawImage> adsImage;
    Ref<GameObject> closeBtn;
    Ref<Text> countDownText;
    Ref<Image> countDownCircle;
    float eslapseTime = 0;
    float waitTime = 5;
    std::function<void()> onClose;

    static TovraInterstitialAds* Spawn(const GameObject& viewTemplate, const TovraAdsData& data,
                                       std::function<void()> onClose);
    void Init(const TovraAdsData& data, std::function<void()> close);
    void OnClickAds();
    void OnClickClose();

protected:
    void OnStarted() override;

private:
    Routine CountDown();
    bool closed_ = false;
};
