#include "battle/popups/BattleResultPopup.h"

#include <limits>

#include "battle/popups/ButtonBinding.h"
#include "battle/popups/WinPopup.h"
#include "battle/screen/BattleAnalytics.h"
#include "battle/screen/BattleState.h"
#include "core/data/DataController.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/screens/GameStateController.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "live/events/MilestoneEventController.h"
#include "online/ads/AdsController.h"
#include "progression/boosters/UIBoosterActive.h"
#include "progression/items/Item.h"

namespace {
int64_t SaturatingMultiply(int64_t value, int multiply) {
    int64_t out;
    if (__builtin_mul_overflow(value, static_cast<int64_t>(multiply), &out))
        return std::numeric_limits<int64_t>::max();
    return out;
}
}  // namespace

BattleState* BattleResultPopup::Screen() const {
    if (GameStateController* states = GameStateController::CachedInstance())
        if (BattleState* screen = states->battleState.Get()) return screen;
    return FindObjectOfType<BattleState>();
}

void BattleResultPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(exitButton, this, &BattleResultPopup::CollectCoinsFree);
    BindClick(x2CoinButton, this, &BattleResultPopup::CollectX2CoinsIfWatchRewardedAd);
    BindClick(x3CoinButton, this, &BattleResultPopup::CollectX3CoinsIfWatchRewardedAd);
}

void BattleResultPopup::OnActivated() {
    BigPopup::OnActivated();
    // A popup covered by another is hidden and shown again: the battle counts once.
    if (counted_) return;
    counted_ = true;
    const bool x3 = x3CoinFromAdsUnlockCondition && x3CoinFromAdsUnlockCondition->Unlocked();
    if (Button* b = x3CoinButton.Get()) b->GetGameObject()->SetActive(x3);
    if (Button* b = x2CoinButton.Get()) b->GetGameObject()->SetActive(!x3);
    const BattleState* screen = Screen();
    rawCoins_ = screen ? screen->coinsCollected : 0;
    coinsCollected = screen ? screen->GetCoinsWithBoosters() : 0;
    TakeBattleRewards(screen);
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

void BattleResultPopup::CollectCoinsFree() {
    if (isClosing) return;
    CollectCoins(1);
}

void BattleResultPopup::CollectX2CoinsIfWatchRewardedAd() {
    if (isClosing || collected_) return;
    Ref<BattleResultPopup> self(this);
    if (AdsController* ads = ADS())
        ads->ShowRewardedAd(
            {},
            [self] {
                if (BattleResultPopup* live = self.Get()) live->CollectCoins(2);
            },
            X2Placement());
}

void BattleResultPopup::CollectX3CoinsIfWatchRewardedAd() {
    if (isClosing || collected_) return;
    Ref<BattleResultPopup> self(this);
    if (AdsController* ads = ADS())
        ads->ShowRewardedAd(
            {},
            [self] {
                if (BattleResultPopup* live = self.Get()) live->CollectCoins(3);
            },
            X3Placement());
}

void BattleResultPopup::CollectCoins(int multiply) {
    // One collect per popup, whichever buttons are pressed while the scene reloads.
    if (collected_) return;
    collected_ = true;
    coinsCollected = SaturatingMultiply(coinsCollected, multiply);
    DataController* data = DATA();
    const BattleState* screen = Screen();
    BattleAnalytics::LevelEnd(data ? data->CurrentTimeline() : 0,
                              screen ? screen->battleIdChoose : 0);
    for (const Ref<Button>* b : {&x2CoinButton, &x3CoinButton, &exitButton})
        if (Button* button = b->Get()) button->interactable = false;
    Ref<BattleResultPopup> self(this);
    auto afterReload = [self] {
        if (BattleResultPopup* live = self.Get()) live->AfterReload();
    };
    if (SceneTransitionController* transition = SCENE_TRANSITION()) {
        transition->LoadScene("Game", afterReload);
    } else {
        Log::Warning("no scene transition: reloading \"Game\" at once");
        SceneManager::LoadScene("Game");
        afterReload();
    }
}

void BattleResultPopup::AfterReload() {
    DataController* data = DATA();
    Transform* from = x2CoinButton ? x2CoinButton->GetTransform() : GetTransform();
    if (data && data->coin && coinsCollected > 0)
        data->coin->Add(coinsCollected, from, nullptr, {}, CreditPlacement());
    // The battle's milestone points fly into the event after the coins.
    if (MilestoneEventController* milestone = MILESTONE_EVENT())
        milestone->UpdateEventProgressBars();
    CreditExtras(from);
    Close();
}

void WinPopup::TakeBattleRewards(const BattleState* screen) {
    gemsCollected = screen ? screen->gemsCollected : 0;
}

void WinPopup::CreditExtras(Transform* from) {
    DataController* data = DATA();
    if (data && data->gem && gemsCollected > 0)
        data->gem->Add(gemsCollected, from, nullptr, {}, CreditPlacement());
}
