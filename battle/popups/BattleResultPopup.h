// The popups that end a campaign battle. Both count the battle as played when they show, offer
// the coins earned (at least 12) once, or twice or three times for a rewarded ad, then reload the
// "Game" scene and credit the coins (and, after a win, the gems) once it has loaded.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "battle/popups/CoinResultPopup.h"

class UnlockCondition;
class BattleState;
class UIBoosterActive;

class BattleResultPopup : public CoinResultPopup {
public:
    // When met, the x3 button replaces the x2 button.
    UnlockCondition* x3CoinFromAdsUnlockCondition = nullptr;
    // Shows the coins in `coinsCollectedText`, before and after the coin booster.
    Ref<UIBoosterActive> coinsCollectedBoosterActive;
    Ref<Button> x3CoinButton;

    // The coins as shown: the booster's change when one runs, else the amount alone.
    void GetCoinsCollectedValue();
    void CollectX2CoinsIfWatchRewardedAd();
    void CollectX3CoinsIfWatchRewardedAd();

protected:
    void OnCreated() override;
    void OnActivated() override;
    // The level's end goes to the cloud analytics with the collect.
    void OnCollect() override;
    std::vector<Button*> CollectButtons() const override;
    void PayAfterReload() override;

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
    bool counted_ = false;
    // The battle's unmultiplied coins, for the before/after display.
    int64_t rawCoins_ = 0;
};
