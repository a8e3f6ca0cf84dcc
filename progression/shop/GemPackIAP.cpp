/*
 * Sells one gem pack and pays it out. A click only asks the store to buy the pack's product; the
 * gems come from OnBuy. The stored purchase count sets both the size of the grant and whether the
 * bonus bar shows, and its key contains packId, so packId must be set before the count is read.
 */
#include "progression/shop/GemPackIAP.h"

#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "online/analytics/TovraController.h"
#include "online/store/PurchaseController.h"
#include "progression/items/Item.h"

int32_t GemPackIAP::NumberOfTimesPurchase() const {
    return KeyValueStore::GetInt(
        "Gem_Pack_IAP_" + std::to_string(packId) + "_Number_Of_Times_Purchase", 0);
}

void GemPackIAP::SetNumberOfTimesPurchase(int32_t value) {
    KeyValueStore::SetInt("Gem_Pack_IAP_" + std::to_string(packId) + "_Number_Of_Times_Purchase",
                          value);
}

int64_t GemPackIAP::NextGrantAmount() const {
    // For a pack of 100 gems the first grant is 200 and later ones 150. The value is widened
    // before doubling, so it cannot overflow 32 bits.
    return NumberOfTimesPurchase() == 0 ? int64_t{gem} * 2 : Utilities::RoundToInt(gem * 1.5f);
}

void GemPackIAP::OnCreated() {
    GemPack::OnCreated();
    BindClick(buyButton, this, &GemPackIAP::OnClickBuy);
}

void GemPackIAP::OnActivated() {
    GemPack::OnActivated();
    Init();
}

void GemPackIAP::Init() {
    if (GameObject* bar = bonusBar.Get()) bar->SetActive(NumberOfTimesPurchase() != 0);
}

void GemPackIAP::OnBuy() {
    // Read before the count goes up; raising the count first would make the first purchase pay the
    // later rate.
    const int64_t amount = NextGrantAmount();
    if (DataController* data = DATA())
        if (data->gem)
            data->gem->Add(amount, IconStart(), nullptr, {},
                           "buy_gem_pack_iap_" + std::to_string(packId));
    if (TovraController* tovra = TOVRA_CONTROLLER()) tovra->AdjustLogPurchaseGemPack(packId);
    SetNumberOfTimesPurchase(NumberOfTimesPurchase() + 1);
    Init();
}

void GemPackIAP::OnClickBuy() {
    if (PurchaseController* store = PurchaseController::Instance()) store->Buy(ProductId());
}
