// A paid gem pack: the first purchase gives twice its gems, later ones one and a half times.
// Its button buys through the store; the grant runs once the store's services verified it.
#pragma once

#include <cstdint>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/shop/GemPack.h"

class UIStatus;

class GemPackIAP : public GemPack {
public:
    int32_t packId = 0;
    Ref<Text> bonusText;
    // Shown once the pack was bought.
    Ref<GameObject> bonusBar;
    Ref<Button> buyButton;

    // "Gem_Pack_IAP_" + packId + "_Number_Of_Times_Purchase".
    int32_t NumberOfTimesPurchase() const;
    void SetNumberOfTimesPurchase(int32_t value);
    // "gem_pack_" + packId.
    std::string ProductId() const { return "gem_pack_" + std::to_string(packId); }
    // Gems the next grant gives.
    int64_t NextGrantAmount() const;

    void Init();
    // The grant of one verified purchase.
    void OnBuy();
    // The buy button: the store's sheet.
    void OnClickBuy();

protected:
    void OnCreated() override;
    void OnActivated() override;
};
