// The shared road of the popups that end a fight with coins: the coins shown once, paid once,
// or multiplied for a rewarded ad, after the "Game" scene has reloaded. The kinds say where
// the coins go and what else a collect does.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class CoinResultPopup : public BigPopup {
public:
    // Every finished fight pays at least this many coins.
    static constexpr int64_t kMinimumCoins = 12;

    // The coins to pay: fixed when the popup shows, multiplied by the collect.
    int64_t coinsCollected = 0;
    Ref<Text> coinsCollectedText;
    // The rewarded-ad doubling; the paid coins' icons start here.
    Ref<Button> x2CoinButton;
    // The plain collect.
    Ref<Button> exitButton;

    // The exit button: the coins once; nothing while closing.
    void CollectCoinsFree();
    // The coins times `multiply`, paid after the reload; only the first collect counts.
    void CollectCoins(int multiply);
    bool Collected() const { return collected_; }

protected:
    void OnCreated() override;
    // The coins times `multiply` once a rewarded ad under `placement` closes (at once while
    // ads are off); nothing while closing or once collected.
    void CollectIfWatchAds(int multiply, const std::string& placement);
    // What a collect does before the reload (the multiplied coins are set).
    virtual void OnCollect() {}
    // The buttons that collect: all stop taking presses at the first collect.
    virtual std::vector<Button*> CollectButtons() const;
    // In the reloaded scene: the payment; the popup closes afterwards.
    virtual void PayAfterReload() = 0;
    // Where the paid coins' icons start.
    Transform* PaymentStart();

private:
    bool collected_ = false;
};
