// The shop screen: the summon panel (refreshed each time the screen is shown) and the offers
// (free gems, gems for coins, paid gem packs, the no-ads pack in its normal or discounted look,
// the x2 speed pack) on sliding tabs.
#pragma once

#include "core/screens/State.h"

class SummonUI;
class X2SpeedPack;
class NoAdsPack;
class ExchangeGemsForCoinsPack;
class ShopNavigationBar;

class ShopState : public State {
public:
    Ref<SummonUI> summonUI;
    Ref<X2SpeedPack> x2SpeedPack;
    Ref<NoAdsPack> noAdsPack;
    Ref<NoAdsPack> noAdsPackDiscount;
    Ref<ExchangeGemsForCoinsPack> exchangeGemsForCoinsPack;
    Ref<ShopNavigationBar> shopNavigationBar;

    // The normal no-ads look while ads are on and the remote discount is off, the discounted
    // one while it is on, neither once ads are off.
    void InitNoAdsPack();
    // Brings the summon panel to view (the cards and skills screens' summon links).
    void FocusToSummon();

protected:
    void OnShow() override;
};
