// The popups that end a survival run: the coins the run collected (at least 12), paid once, or
// doubled for a rewarded ad, in the event's currency after the "Game" scene has reloaded.
#pragma once

#include <cstdint>
#include <string>

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class SurvivalEventResultPopup : public BigPopup {
public:
    static constexpr int64_t kMinimumCoins = 12;

    // The coins to pay: fixed when the popup shows, multiplied by the collect.
    int64_t coinsCollected = 0;
    Ref<Text> coinsCollectedText;
    // The rewarded-ad doubling; the paid coins' icons start here.
    Ref<Button> x2CoinButton;
    // The plain collect.
    Ref<Button> exitButton;

    // The exit button: the coins once.
    void CollectCoinsFree();
    // The x2 button: the coins twice once the ad closes; nothing while closing.
    void CollectCoinIfWatchAds();
    // The coins times `multiply`, paid after the reload; only the first collect counts.
    void CollectCoins(int multiply);
    bool Collected() const { return collected_; }

    // Both the ad's placement and the payment's.
    virtual std::string Placement() const = 0;

protected:
    void OnCreated() override;
    void OnActivated() override;

private:
    void AfterReload();
    bool fixed_ = false;
    bool collected_ = false;
};

class SurvivalEventWinPopup : public SurvivalEventResultPopup {
public:
    std::string Placement() const override { return "x2_coin_win_survival_event"; }
};

class SurvivalEventLosePopup : public SurvivalEventResultPopup {
public:
    std::string Placement() const override { return "x2_coin_lose_survival_event"; }
};
