// Swaps between the free look and the ad-funded look of an offer, following whether ads are on.
#pragma once

#include <cstdint>

#include "core/base/CoreBehaviour.h"

class AdButton : public CoreBehaviour {
public:
    static constexpr const char* kPurchaseNoAdsEvent = "OnPurchaseNoAds";

    Ref<GameObject> freeObject;
    Ref<GameObject> adObject;

    // Shows the free look exactly when ads are off, the ad look exactly when they are on.
    void Refresh();

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    uint64_t listener_ = 0;
};
