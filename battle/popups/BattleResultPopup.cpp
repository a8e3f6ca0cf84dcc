/*
 * Freezes a finished battle's takings into the popup when it first shows, then pays them out after
 * the scene has reloaded. OnActivated copies coins and, through a hook, other rewards from the
 * battle screen into fields, because the payment runs later, in the reloaded scene. The collect
 * buttons lead into CoinResultPopup, which multiplies the coins and calls back into OnCollect
 * before the reload and PayAfterReload after it. WinPopup's two hooks at the end carry the gems
 * along the same path.
 */
#include "battle/popups/BattleResultPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "battle/popups/WinPopup.h"
#include "battle/screen/BattleAnalytics.h"
#include "battle/screen/BattleState.h"
#include "core/data/DataController.h"
#include "core/screens/GameStateController.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "live/events/MilestoneEventController.h"
#include "online/ads/AdsController.h"
#include "progression/boosters/UIBoosterActive.h"
#include "progression/items/Item.h"

// Prefers the state controller's battle screen and searches the scene only when that gives
// nothing; the result can still be null, so callers check it.
BattleState* BattleResultPopup::Screen() const {
    if (GameStateController* states = GameStateController::CachedInstance())
        if (BattleState* screen = states->battleState.Get()) return screen;
    return FindObjectOfType<BattleState>();
}

void BattleResultPopup::OnCreated() {
    CoinResultPopup::OnCreated();
    BindClick(x2CoinButton, this, &BattleResultPopup::CollectX2CoinsIfWatchRewardedAd);
    BindClick(x3CoinButton, this, &BattleResultPopup::CollectX3CoinsIfWatchRewardedAd);
}

void BattleResultPopup::OnActivated() {
    CoinResultPopup::OnActivated();
    // A popup covered by another is hidden and shown again: the battle counts once.
    if (counted_) return;
    counted_ = true;
    // A missing condition counts as locked, so x2 is offered; exactly one of the two multiplier
    // buttons is left active.
    const bool x3 = x3CoinFromAdsUnlockCondition && x3CoinFromAdsUnlockCondition->Unlocked();
    if (Button* b = x3CoinButton.Get()) b->GetGameObject()->SetActive(x3);
    if (Button* b = x2CoinButton.Get()) b->GetGameObject()->SetActive(!x3);
    const BattleState* screen = Screen();
    rawCoins_ = screen ? screen->coinsCollected : 0;
    coinsCollected = screen ? screen->GetCoinsWithBoosters() : 0;
    TakeBattleRewards(screen);
    // The minimum is applied after the booster and before any ad multiplier: 4 raw coins boosted
    // to 8 become 12, and an x3 collect then pays 36. The label is filled afterwards so that it
    // shows the raised amount.
    if (coinsCollected < kMinimumCoins) coinsCollected = kMinimumCoins;
    GetCoinsCollectedValue();
    if (DataController* data = DATA())
        data->SetNumberOfTimePlayBattle(data->NumberOfTimePlayBattle() + 1);
    if (AdsController* ads = ADS())
        ads->SetBattlesNeededToShowInterstitial(ads->BattlesNeededToShowInterstitial() + 1);
}

void BattleResultPopup::GetCoinsCollectedValue() {
    const std::string before = Utilities::ConvertNumber(static_cast<double>(rawCoins_));
    const std::string after = Utilities::ConvertNumber(static_cast<double>(coinsCollected));
    // The change shows only while the booster runs.
    if (UIBoosterActive* label = coinsCollectedBoosterActive.Get())
        label->Init(before, after);
    else if (Text* t = coinsCollectedText.Get())
        t->SetText(after);
}

void BattleResultPopup::CollectX2CoinsIfWatchRewardedAd() {
    CollectIfWatchAds(2, X2Placement());
}

void BattleResultPopup::CollectX3CoinsIfWatchRewardedAd() {
    CollectIfWatchAds(3, X3Placement());
}

void BattleResultPopup::OnCollect() {
    DataController* data = DATA();
    const BattleState* screen = Screen();
    BattleAnalytics::LevelEnd(data ? data->CurrentTimeline() : 0,
                              screen ? screen->battleIdChoose : 0);
}

// Adds the x3 button to the base list, so that it too stops taking presses at the first collect.
// Null entries are fine, as CollectCoins skips them.
std::vector<Button*> BattleResultPopup::CollectButtons() const {
    return {x2CoinButton.Get(), x3CoinButton.Get(), exitButton.Get()};
}

void BattleResultPopup::PayAfterReload() {
    DataController* data = DATA();
    Transform* from = PaymentStart();
    if (data && data->coin && coinsCollected > 0)
        data->coin->Add(coinsCollected, from, nullptr, {}, CreditPlacement());
    // The battle's milestone points fly into the event after the coins.
    if (MilestoneEventController* milestone = MILESTONE_EVENT())
        milestone->UpdateEventProgressBars();
    CreditExtras(from);
}

void WinPopup::TakeBattleRewards(const BattleState* screen) {
    // Copied now, since the payment reads only this field; without a screen it is zero and
    // CreditExtras adds nothing.
    gemsCollected = screen ? screen->gemsCollected : 0;
}

void WinPopup::CreditExtras(Transform* from) {
    DataController* data = DATA();
    if (data && data->gem && gemsCollected > 0)
        data->gem->Add(gemsCollected, from, nullptr, {}, CreditPlacement());
}
