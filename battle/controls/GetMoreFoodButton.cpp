/*
 * Converts the battle's food production into a single grant and hands it out when a rewarded ad
 * closes. Init sets the amount, a click requests the ad, and GrantFood adds the food, uses up the
 * turn and hides the button through UpdateStatus.
 */
#include "battle/controls/GetMoreFoodButton.h"

#include "battle/BattleController.h"
#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/utilities/Utilities.h"
#include "engine/ui/Text.h"
#include "online/ads/AdsController.h"

void GetMoreFoodButton::Init(float foodProduction) {
    // A production of 2 per second gives 2 * 25 = 50, shown as "+50".
    foodAmount = Utilities::RoundToInt(foodProduction * kSecondsOfFood);
    UpdateStatus();
}

void GetMoreFoodButton::OnCreated() {
    if (auto* button = GetGameObject()->GetComponent<Button>())
        BindClick(Ref<Button>(button), this, &GetMoreFoodButton::OnGetMoreFood);
}

void GetMoreFoodButton::UpdateStatus() {
    DataController* data = DATA();
    const int played = data ? data->NumberOfTimePlayBattle() : 0;
    GetGameObject()->SetActive(numberOfTimesWatchAds >= 1 && played > 4);
    if (Text* t = foodAmountText.Get()) t->SetText("+" + std::to_string(foodAmount));
}

void GetMoreFoodButton::OnGetMoreFood() {
    if (numberOfTimesWatchAds < 1) return;
    // The ad may close after the HUD is gone, so the callback checks that the button still exists.
    Ref<GetMoreFoodButton> self(this);
    auto closed = [self] {
        if (GetMoreFoodButton* live = self.Get()) live->GrantFood();
    };
    if (AdsController* ads = ADS()) ads->ShowRewardedAd({}, closed, "get_more_food");
}

void GetMoreFoodButton::GrantFood() {
    // One grant per battle, even when two ads were asked for before the first one closed.
    if (numberOfTimesWatchAds < 1) return;
    BATTLE()->ChangeFood(foodAmount);
    numberOfTimesWatchAds -= 1;
    UpdateStatus();
}
