// The offer of the x2-speed pack: unlimited fast speed, switched on, and 500 gems. The grant runs
// when the store reports the purchase; this build has no store, so the buy button only says so.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class X2SpeedPopup : public BigPopup {
public:
    static constexpr int64_t kPackGems = 500;

    Ref<Button> buyButton;
    Ref<Button> closeButton;

    // The stored integer "Buy_X2_Speed_Pack" is 1.
    static bool BuyX2SpeedPack();
    static void SetBuyX2SpeedPack(bool value);

    // The pack's grant, once its purchase has completed.
    void OnPurchase();
    // The buy button.
    void OnClickBuy();

protected:
    void OnCreated() override;
};
