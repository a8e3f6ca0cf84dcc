#include "core/widgets/AdButton.h"

#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "online/ads/AdsController.h"

void AdButton::OnActivated() {
    Ref<AdButton> self(this);
    listener_ = EventBus::StartListening(kPurchaseNoAdsEvent, [self] {
        if (AdButton* live = self.Get()) live->Refresh();
    });
    Refresh();
}

void AdButton::OnDeactivated() {
    EventBus::StopListening(kPurchaseNoAdsEvent, listener_);
    listener_ = 0;
}

void AdButton::Refresh() {
    // Without the ads controller (tests, tools) ads count as on, as they are by default.
    AdsController* ads = ADS();
    bool showAds = ads ? ads->ShowAds() : true;
    if (GameObject* o = freeObject.Get()) o->SetActive(!showAds);
    if (GameObject* o = adObject.Get()) o->SetActive(showAds);
}
