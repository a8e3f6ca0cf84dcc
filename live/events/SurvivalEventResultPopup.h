// The popups that end a survival run: the coins the run collected (at least 12), paid once, or
// doubled for a rewarded ad, in the event's currency after the "Game" scene has reloaded.
#pragma once

#include <string>

#include "battle/popups/CoinResultPopup.h"

class SurvivalEventResultPopup : public CoinResultPopup {
public:
    // The x2 button: the coins twice once the ad closes; nothing while closing.
    void CollectCoinIfWatchAds();

    // Both the ad's placement and the payment's.
    virtual std::string Placement() const = 0;

protected:
    void OnCreated() override;
    void OnActivated() override;
    // In the event's currency, to the controller of the scene just loaded.
    void PayAfterReload() override;

private:
    bool fixed_ = false;
};

class SurvivalEventWinPopup : public SurvivalEventResultPopup {
public:
    std::string Placement() const override { return "x2_coin_win_survival_event"; }
};

class SurvivalEventLosePopup : public SurvivalEventResultPopup {
public:
    std::string Placement() const override { return "x2_coin_lose_survival_event"; }
};
