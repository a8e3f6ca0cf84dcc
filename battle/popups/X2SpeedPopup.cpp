/*
 * Sells the speed pack through the store and applies its grant: the speed time, the gems, the
 * stored purchase flag and the battle's speed button.
 */
#include "battle/popups/X2SpeedPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "battle/screen/BattleState.h"
#include "core/data/DataController.h"
#include "core/screens/GameStateController.h"
#include "engine/store/KeyValueStore.h"
#include "online/store/PurchaseController.h"
#include "progression/items/Item.h"

bool X2SpeedPopup::BuyX2SpeedPack() {
    // A missing key reads as 0, so the pack counts as not bought until the flag has been written.
    return KeyValueStore::GetInt("Buy_X2_Speed_Pack", 0) == 1;
}

void X2SpeedPopup::SetBuyX2SpeedPack(bool value) {
    KeyValueStore::SetInt("Buy_X2_Speed_Pack", value ? 1 : 0);
}

void X2SpeedPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(buyButton, this, &X2SpeedPopup::OnClickBuy);
    BindClick(closeButton, static_cast<BigPopup*>(this), &BigPopup::Close);
}

void X2SpeedPopup::OnClickBuy() {
    PurchaseController* store = PurchaseController::Instance();
    if (!store) return;
    // Bought here, the same product grants through this popup.
    Ref<X2SpeedPopup> self(this);
    // The returned value tells the store whether this popup was still there to take the purchase.
    store->Buy("x2_speed_pack", [self] {
        X2SpeedPopup* live = self.Get();
        if (live) live->OnPurchase();
        return live != nullptr;
    });
}

void X2SpeedPopup::OnPurchase() {
    DataController* data = DATA();
    if (!data) return;
    data->SetX2SpeedTime(-2);
    if (data->gem) data->gem->Add(kPackGems, GetTransform(), nullptr, {}, "x2_speed_pack");
    SetBuyX2SpeedPack(true);
    Close();
    // The battle may be on screen behind the offer, so its speed button is hidden right away; with
    // no battle screen this step is skipped.
    if (GameStateController* states = GameStateController::CachedInstance())
        if (BattleState* screen = states->battleState.Get())
            if (GameObject* button = screen->x2SpeedButton.Get()) button->SetActive(false);
}
