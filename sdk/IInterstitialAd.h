// A source of interstitial (full-screen, unrewarded) ads, as the SDK's ad manager and the
// game's mediation controllers see it.
#pragma once

#include <functional>

class IInterstitialAd {
public:
    virtual ~IInterstitialAd() = default;
    // Whether an interstitial can be shown now.
    virtual bool IsInterstitialAdsReady() = 0;
    // Asks the source to fetch one; a source already loading or ready does nothing.
    virtual void LoadInterstitial() = 0;
    // Shows the ready interstitial; `onAdClosed` (may be empty) runs when it leaves the screen,
    // and never when nothing was ready.
    virtual void ShowInterstitial(std::function<void()> onAdClosed) = 0;
};
