/*
 * Shows an in-house picture ad full screen, holds back the close control during a countdown, and
 * reports the click and the close. Spawn copies a template and hands the ad to Init, which must
 * happen before OnStarted, since that reads the ad data once to load the picture. OnStarted wires
 * the controls and starts CountDown. OnClickClose ends the view and runs the caller's onClose.
 */
#include "sdk/TovraInterstitialAds.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "sdk/AdInhouseController.h"
#include "sdk/TovraAdViews.h"

TovraInterstitialAds* TovraInterstitialAds::Spawn(const GameObject& viewTemplate,
                                                  const TovraAdsData& data,
                                                  std::function<void()> onClose) {
    GameObject* copy = Instantiate(viewTemplate);
    SceneManager::MarkSurviveLoads(copy);
    auto* view = copy->GetComponent<TovraInterstitialAds>();
    // A template without this component gives a null result, and onClose is then not stored or
    // called.
    if (view) view->Init(data, std::move(onClose));
    return view;
}

void TovraInterstitialAds::Init(const TovraAdsData& data, std::function<void()> close) {
    adsData = data;
    hasAdsData = true;
    onClose = std::move(close);
}

void TovraInterstitialAds::OnStarted() {
    // The handlers hold a Ref and test it, because a click may arrive after the view is destroyed.
    Ref<TovraInterstitialAds> self(this);
    TovraAdViews::Wire(closeBtn.Get(), [self] {
        if (self) self->OnClickClose();
    });
    if (adsImage)
        TovraAdViews::Wire(adsImage->GetGameObject(), [self] {
            if (self) self->OnClickAds();
        });
    if (hasAdsData && adsImage) {
        auto picture = TovraAdViews::LoadPicture(adsData);
        if (picture)
            adsImage->texture = picture;
        else
            adsImage->GetGameObject()->SetActive(false);
    }
    StartRoutine(CountDown());
}

Routine TovraInterstitialAds::CountDown() {
    eslapseTime = 0;
    if (closeBtn) closeBtn->SetActive(false);
    if (countDownCircle) countDownCircle->GetGameObject()->SetActive(true);
    // With waitTime 5 the text shows 5, 4, 3, 2, 1 while the circle goes 1, 0.8, 0.6, 0.4, 0.2.
    // Time moves in whole seconds, so 2.5 waits three seconds; 0 skips the loop, and with it the
    // division.
    while (eslapseTime < waitTime) {
        if (countDownText)
            countDownText->SetText(
                std::to_string(static_cast<int>(std::floor(waitTime - eslapseTime))));
        if (countDownCircle) countDownCircle->SetFillAmount(1 - eslapseTime / waitTime);
        co_await WaitForSecondsRealtime(1);
        eslapseTime += 1;
    }
    if (countDownCircle) countDownCircle->GetGameObject()->SetActive(false);
    if (closeBtn) closeBtn->SetActive(true);
}

void TovraInterstitialAds::OnClickAds() {
    if (!hasAdsData) return;
    TovraAds::ActionAds(ActionAdsData::AdsActionType::Click, adsData.type, adsData.id);
    TovraAdViews::OpenClickThrough(adsData);
}

void TovraInterstitialAds::OnClickClose() {
    // A second click must not report the close or run the callback again.
    if (closed_) return;
    closed_ = true;
    // Raised before Destroy because it passes adsData, a member of this view.
    AdInhouseController::OnAdCloseEvent.InvokeCatching(adsData);
    // Taken out first: outside a frame the view is gone as soon as its object is destroyed.
    std::function<void()> close = std::move(onClose);
    Destroy(GetGameObject());
    if (close) {
        // A standard exception from the caller's callback ends here and does not reach the click
        // handler.
        try {
            close();
        } catch (const std::exception&) {
        }
    }
}
