/*
 * Brings the offers up to date on show, choosing between two no-ads panels, and steers the tab bar
 * to the summon panel. Children that are null are skipped, so the rest still refreshes.
 */
#include "progression/shop/ShopState.h"

#include "engine/core/GameObject.h"
#include "online/ads/AdsController.h"
#include "online/firebase/FirebaseServiceController.h"
#include "progression/shop/ExchangeGemsForCoinsPack.h"
#include "progression/shop/NoAdsPack.h"
#include "progression/shop/ShopNavigationBar.h"
#include "progression/shop/X2SpeedPack.h"
#include "progression/summon/SummonUI.h"

void ShopState::OnShow() {
    State::OnShow();
    if (SummonUI* panel = summonUI.Get()) panel->Init();
    if (X2SpeedPack* pack = x2SpeedPack.Get()) pack->Init();
    InitNoAdsPack();
    if (ExchangeGemsForCoinsPack* pack = exchangeGemsForCoinsPack.Get()) pack->Init();
}

void ShopState::InitNoAdsPack() {
    FirebaseServiceController* firebase = FIREBASE_SERVICE();
    const bool discount = firebase && firebase->UseDiscountNoAdsPack();
    AdsController* ads = ADS();
    // A missing service falls back to the normal sale: no ads controller counts as ads on, no
    // Firebase as no discount, so the normal pack shows.
    const bool adsOn = !ads || ads->ShowAds();
    if (NoAdsPack* pack = noAdsPack.Get()) pack->GetGameObject()->SetActive(adsOn && !discount);
    if (NoAdsPack* pack = noAdsPackDiscount.Get())
        pack->GetGameObject()->SetActive(adsOn && discount);
}

void ShopState::FocusToSummon() {
    // Tab 0 has to be the summon panel's; the call returns early if that tab is already current.
    if (ShopNavigationBar* bar = shopNavigationBar.Get()) bar->OnChangePanel(0);
    if (SummonUI* panel = summonUI.Get()) {
        panel->GetGameObject()->SetActive(true);
        panel->Init();
    }
}
