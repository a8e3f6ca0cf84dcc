#include "sdk/TovraVideoAds.h"

#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/localization/NumberFormat.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "sdk/AdInhouseController.h"
#include "sdk/TovraAdViews.h"

TovraVideoAds* TovraVideoAds::Spawn(const GameObject& viewTemplate, const TovraAdsData& data,
                                    std::function<void()> onUserEarnedReward,
                                    std::function<void()> onClose) {
    GameObject* copy = Instantiate(viewTemplate);
    SceneManager::MarkSurviveLoads(copy);
    auto* view = copy->GetComponent<TovraVideoAds>();
    if (view) view->Init(data, std::move(onUserEarnedReward), std::move(onClose));
    return view;
}

void TovraVideoAds::Init(const TovraAdsData& data, std::function<void()> reward,
                         std::function<void()> close) {
    adsData = data;
    hasAdsData = true;
    onUserEarnedReward = std::move(reward);
    onClose = std::move(close);
}

void TovraVideoAds::OnStarted() {
    Ref<TovraVideoAds> self(this);
    TovraAdViews::Wire(closeBtn.Get(), [self] {
        if (self) self->OnClickClose();
    });
    TovraAdViews::Wire(installBtn.Get(), [self] {
        if (self) self->OnClickAds();
    });
    std::string why = "the ad has no creative";
    if (hasAdsData && adsData.IsAdsAvaiable() && videoPlayer) {
        renderTexture = std::make_shared<RenderTexture>(width, height);
        if (auto* image = videoPlayer->GetGameObject()->GetComponent<RawImage>())
            image->texture = renderTexture;
        videoPlayer->targetTexture = renderTexture;
        videoPlayer->SetUrl(adsData.GetAdsPath());
        why = videoPlayer->Error();
    } else if (hasAdsData) {
        why = "the creative " + adsData.fileName + " is gone";
    }
    if (!why.empty()) {
        // Nothing plays: no reward for it, and the player is not kept waiting.
        std::runtime_error failure(why);
        AdInhouseController::OnAdOpenFailEvent.InvokeCatching(adsData, failure);
        OnClickClose();
        return;
    }
    StartRoutine(CountDown());
}

Routine TovraVideoAds::CountDown() {
    eslapseTime = 0;
    if (closeBtn) closeBtn->SetActive(false);
    if (installBtn) installBtn->SetActive(false);
    while (eslapseTime < waitTime) {
        if (countDownText)
            countDownText->SetText(
                NumberFormat::ShortestRoundTrip(static_cast<double>(waitTime - eslapseTime)));
        if (countDownCircle) countDownCircle->SetFillAmount(1 - eslapseTime / waitTime);
        co_await WaitForSecondsRealtime(1);
        eslapseTime += 1;
    }
    if (countDownCircle) countDownCircle->GetGameObject()->SetActive(false);
    if (closeBtn) closeBtn->SetActive(true);
    if (installBtn) installBtn->SetActive(true);
    rewarded_ = true;
    if (onUserEarnedReward) {
        try {
            onUserEarnedReward();
        } catch (const std::exception&) {
        }
    }
}

void TovraVideoAds::OnClickAds() {
    if (!hasAdsData) return;
    TovraAds::ActionAds(ActionAdsData::AdsActionType::Click, adsData.type, adsData.id);
    TovraAdViews::OpenClickThrough(adsData);
}

void TovraVideoAds::OnClickClose() {
    if (closed_) return;
    closed_ = true;
    if (videoPlayer) videoPlayer->Stop();
    if (renderTexture) renderTexture->Release();
    // Taken out first: outside a frame the view is gone as soon as its object is destroyed.
    TovraAdsData data = adsData;
    std::function<void()> close = std::move(onClose);
    Destroy(GetGameObject());
    AdInhouseController::OnAdCloseEvent.InvokeCatching(data);
    if (close) {
        try {
            close();
        } catch (const std::exception&) {
        }
    }
}
