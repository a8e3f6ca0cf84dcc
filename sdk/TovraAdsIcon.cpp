/*
 * Shows the icon creative once after a delay and opens its link on a click. OnStarted wires the
 * click and starts the routine, which copies the creative into adsData; OnClickAds works from that
 * copy.
 */
#include "sdk/TovraAdsIcon.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RawImage.h"
#include "platform/browser/UrlOpener.h"
#include "sdk/AdInhouseController.h"
#include "sdk/TovraAdViews.h"

void TovraAdsIcon::OnStarted() {
    Ref<TovraAdsIcon> self(this);
    if (adsImage)
        TovraAdViews::Wire(adsImage->GetGameObject(), [self] {
            if (self) self->OnClickAds();
        });
    StartRoutine(IEShowIcon());
}

Routine TovraAdsIcon::IEShowIcon() {
    // Hidden until a picture has really loaded, so no empty frame shows during the wait or after a
    // failure.
    if (iconBackground) iconBackground->SetActive(false);
    co_await WaitForSecondsRealtime(delay);
    AdInhouseController* controller = AdInhouseController::Instance();
    if (!controller) co_return;
    const TovraAdsData* icon = controller->GetAdsData(TovraAdsType::Icon);
    // With nothing cached the routine asks for a load and ends; this component does not try again
    // by itself.
    if (!icon) {
        controller->LoadAds(TovraAdsType::Icon);
        co_return;
    }
    adsData = *icon;
    hasAdsData = true;
    Ref<TovraAdsIcon> self(this);
    controller->ShowAd(TovraAdsType::Icon, [self](const TovraAdsData& creative) {
        // The callback may run after the component is gone, so the reference is tested before any
        // member is used.
        if (!self) return;
        auto picture = TovraAdViews::LoadPicture(creative);
        if (picture && self->adsImage) self->adsImage->texture = picture;
        if (self->iconBackground) self->iconBackground->SetActive(picture != nullptr);
    });
}

void TovraAdsIcon::OnClickAds() {
    if (!hasAdsData) return;
    TovraAds::ActionAds(ActionAdsData::AdsActionType::Click, adsData.type, adsData.id);
    // The icon opens its link itself; the click event belongs to the full-screen views.
    UrlOpener::Current().Open(adsData.urlRedirect);
}
