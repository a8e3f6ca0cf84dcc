// The shop's unlimited x2 speed pack: fast speed for good, switched on, and 500 gems; gone once
// bought (here or from the battle screen's offer).
#pragma once

#include <cstdint>

#include "core/base/CoreBehaviour.h"
#include "engine/ui/Button.h"

class X2SpeedPack : public CoreBehaviour {
public:
    static constexpr int64_t kGems = 500;
    static constexpr const char* kProductId = "x2_speed_pack";

    Ref<Button> buyButton;

    void Init();
    // The grant of one verified purchase.
    void OnPurchase();
    void OnClickBuy();

protected:
    void OnCreated() override;
};
