// The in-house rewarded video view: plays the cached video, counts down (15 s of real time by
// default) before the player may leave, then grants the reward and shows the install and close
// controls. A creative that cannot play grants nothing: the view reports the failure and
// closes at once.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/RenderTexture.h"
#include "sdk/TovraAdsData.h"

class GameObject;
class Image;
class RawImage;
class Text;
class VideoPlayer;

class TovraVideoAds : public Behaviour {
public:
    TovraAdsData adsData;
    bool hasAdsData = false;
    Ref<VideoPlayer> videoPlayer;
    Ref<GameObject> closeBtn, installBtn;
    Ref<Text> countDownText;
    Ref<Image> countDownCircle;
    std::shared_ptr<RenderTexture> renderTexture;
    std::function<void()> onClose, onUserEarnedReward;
    float eslapseTime = 0;
    float waitTime = 15;
    int width = 1920, height = 1080;

    // A copy of the template's object that survives scene loads, its view given the creative.
    static TovraVideoAds* Spawn(const GameObject& viewTemplate, const TovraAdsData& adsData,
                                std::function<void()> onUserEarnedReward,
                                std::function<void()> onClose);
    void Init(const TovraAdsData& data, std::function<void()> reward, std::function<void()> close);
    void OnClickAds();
    void OnClickClose();
    // Whether the reward has been granted.
    bool Rewarded() const { return rewarded_; }

protected:
    void OnStarted() override;

private:
    Routine CountDown();
    bool rewarded_ = false;
    bool closed_ = false;
};
