/*
 * Sells the removal of ads and carries out its grant. A click only sends productId to the store;
 * OnPurchaseNoAds switches ads off, announces it, fills the mission, adds the gems and ends in
 * Init, which hides the pack.
 */
#include "progression/shop/NoAdsPack.h"

#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "live/daily_mission/DailyMission.h"
#include "live/daily_mission/DailyMissionController.h"
#include "online/ads/AdsController.h"
#include "online/analytics/TovraController.h"
#include "online/store/PurchaseController.h"
#include "progression/items/Item.h"

void NoAdsPack::OnCreated() {
    CoreBehaviour::OnCreated();
    BindClick(buyButton, this, &NoAdsPack::OnClickBuy);
}

// Only ever hides the object: while ads are on, or without an ads controller, its active state
// stays as it was.
void NoAdsPack::Init() {
    // Which of the two looks shows is the shop's choice; either goes once ads are off.
    if (AdsController* ads = ADS(); ads && !ads->ShowAds()) GetGameObject()->SetActive(false);
}

void NoAdsPack::OnPurchaseNoAds() {
    // Must come before the closing Init, which hides the pack only when ShowAds is false.
    if (AdsController* ads = ADS()) ads->SetShowAds(false);
    EventBus::Emit("OnPurchaseNoAds");
    // The mission is set to its full requirement whatever its progress was; if it is not among
    // today's missions, nothing changes.
    if (DailyMissionController* missions = DailyMissionController::CachedInstance())
        for (DailyMission* mission : missions->DailyMissionsToday())
            if (mission && mission->id == kWatchAdsMissionId)
                mission->SetProgress(mission->ProgressRequired());
    if (DataController* data = DATA())
        if (data->gem) data->gem->Add(kGems, GetTransform(), nullptr, {}, "no_ads_pack");
    if (TovraController* tovra = TOVRA_CONTROLLER()) tovra->AdjustLogPurchaseNoAdsPack();
    Init();
}

void NoAdsPack::OnClickBuy() {
    if (PurchaseController* store = PurchaseController::Instance()) store->Buy(productId);
}
