// The no-ads pack (a normal and a discounted presentation of the same grant): ads off for good,
// the watched-ads mission of the day filled, and 2000 gems. Shown only while ads are on.
#pragma once

#include <cstdint>
#include <string>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Button.h"

class NoAdsPack : public CoreBehaviour {
public:
    static constexpr int64_t kGems = 2000;
    // The daily mission of watched ads.
    static constexpr int32_t kWatchAdsMissionId = 6;

    // "no_ads_pack" or "no_ads_pack_discount".
    std::string productId = "no_ads_pack";
    Ref<Button> buyButton;

    void Init();
    // The grant of one verified purchase.
    void OnPurchaseNoAds();
    void OnClickBuy();

protected:
    void OnCreated() override;
};
