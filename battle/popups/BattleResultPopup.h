// The popups that end a campaign battle. Both count the battle as played when they show, offer
// the coins earned (at least 12) once, or twice or three times for a rewarded ad, then reload the
// "Game" scene and credit the coins (and, after a win, the gems) once it has loaded.
#pragma once

#include <cstdint>
#include <string>

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class UnlockCondition;
class BattleState;
class UIBoosterActive;

class BattleResultPopup : public BigPopup {
public:
    // Every finished battle credits at least this many coins.
    static constexpr int64_t kMinimumCoins = 12;

    // When met, the x3 button replaces the x2 button.
    UnlockCondition* x3CoinFromAdsUnlockCondition = nullptr;
    // Coins to credit: set on show, multiplied on collect.
    int64_t coinsCollected = 0;
    Ref<Text> coinsCollectedText;
    // Shows the coins in `coinsCollectedText`, before and after the coin booster.
    Ref<UIBoosterActive> coinsCollectedBoosterActive;
    Ref<Button> x2CoinButton;
    Ref<Button> x3CoinButton;
    Ref<Button> exitButton;

    // The coins as shown: the booster's change when one runs, else the amount alone.
    void GetCoinsCollectedValue();
    // The exit button: the coins once.
    void CollectCoinsFree();
    void CollectX2CoinsIfWatchRewardedAd();
    void CollectX3CoinsIfWatchRewardedAd();
    // Credits the coins times `multiply` after the reload; only the first call counts.
    void CollectCoins(int multiply);
    bool Collected() const { return collected_; }

protected:
    void OnCreated() override;
    void OnActivated() override;

    virtual bool IsWin() const = 0;
    virtual std::string CreditPlacement() const = 0;
    virtual std::string X2Placement() const = 0;
    virtual std::string X3Placement() const = 0;
    // The win popup takes the battle's gems too.
    virtual void TakeBattleRewards(const BattleState*) {}
    // After the reload, once the coins are credited.
    virtual void CreditExtras(Transform*) {}

    BattleState* Screen() const;

private:
    void AfterReload();
    bool counted_ = false;
    bool collected_ = false;
    // The battle's unmultiplied coins, for the before/after display.
    int64_t rawCoins_ = 0;
};
