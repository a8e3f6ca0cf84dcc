/*
 * Sells the pack and hides it once owned: a click merely starts the store purchase, and the goods
 * come when OnPurchase is called. The bought flag lives in X2SpeedPopup, so Init also hides the
 * pack after a purchase recorded there.
 */
#include "progression/shop/X2SpeedPack.h"

#include "battle/popups/ButtonBinding.h"
#include "battle/popups/X2SpeedPopup.h"
#include "core/data/DataController.h"
#include "engine/core/GameObject.h"
#include "online/analytics/TovraController.h"
#include "online/store/PurchaseController.h"
#include "progression/items/Item.h"

void X2SpeedPack::OnCreated() {
    CoreBehaviour::OnCreated();
    BindClick(buyButton, this, &X2SpeedPack::OnClickBuy);
}

void X2SpeedPack::Init() {
    GetGameObject()->SetActive(!X2SpeedPopup::BuyX2SpeedPack());
}

void X2SpeedPack::OnPurchase() {
    if (DataController* data = DATA()) {
        data->SetX2SpeedTime(-2);
        if (data->gem) data->gem->Add(kGems, GetTransform(), nullptr, {}, "x2_speed_pack");
    }
    if (TovraController* tovra = TOVRA_CONTROLLER()) tovra->AdjustLogPurchaseX2SpeedPack();
    // Init reads this flag on the next show; the line after it hides the pack at once.
    X2SpeedPopup::SetBuyX2SpeedPack(true);
    GetGameObject()->SetActive(false);
}

void X2SpeedPack::OnClickBuy() {
    if (PurchaseController* store = PurchaseController::Instance()) store->Buy(kProductId);
}
