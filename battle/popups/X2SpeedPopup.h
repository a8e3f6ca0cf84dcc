// The offer of the x2-speed pack: unlimited fast speed, switched on, and 500 gems. The buy button
// goes through the store; the grant runs once the store's services verified the purchase.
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
