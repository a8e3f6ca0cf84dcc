// What the game's mediation controller and the controller template do alike: bind their
// handlers to every event of the mediation SDK's two ad kinds, and the back-off of a failed
// load. The two share the handlers' names but no base class, so the binding is a template;
// each controller names this class a friend, its handlers being protected.
#pragma once

#include <algorithm>
#include <cmath>

#include "engine/events/ActionSubscriptions.h"
#include "platform/ads/AdMediation.h"

class AdMediationBinding {
public:
    template <class Controller>
    static void Bind(ActionSubscriptions& subscriptions, Controller* c) {
        auto& i = AdMediation::Interstitial;
        subscriptions.Add(i.OnAdLoadedEvent,
                          [c](auto& u, auto& a) { c->OnInterstitialLoadedEvent(u, a); });
        subscriptions.Add(i.OnAdLoadFailedEvent,
                          [c](auto& u, auto& e) { c->OnInterstitialLoadFailedEvent(u, e); });
        subscriptions.Add(i.OnAdDisplayedEvent,
                          [c](auto& u, auto& a) { c->OnInterstitialDisplayedEvent(u, a); });
        subscriptions.Add(i.OnAdDisplayFailedEvent, [c](auto& u, auto& e, auto& a) {
            c->OnInterstitialAdFailedToDisplayEvent(u, e, a);
        });
        subscriptions.Add(i.OnAdClickedEvent,
                          [c](auto& u, auto& a) { c->OnInterstitialClickedEvent(u, a); });
        subscriptions.Add(i.OnAdHiddenEvent,
                          [c](auto& u, auto& a) { c->OnInterstitialHiddenEvent(u, a); });
        subscriptions.Add(i.OnAdRevenuePaidEvent,
                          [c](auto& u, auto& a) { c->OnInterstitialAdRevenuePaidEvent(u, a); });
        auto& r = AdMediation::Rewarded;
        subscriptions.Add(r.OnAdLoadedEvent,
                          [c](auto& u, auto& a) { c->OnRewardedAdLoadedEvent(u, a); });
        subscriptions.Add(r.OnAdLoadFailedEvent,
                          [c](auto& u, auto& e) { c->OnRewardedAdLoadFailedEvent(u, e); });
        subscriptions.Add(r.OnAdDisplayedEvent,
                          [c](auto& u, auto& a) { c->OnRewardedAdDisplayedEvent(u, a); });
        subscriptions.Add(r.OnAdDisplayFailedEvent, [c](auto& u, auto& e, auto& a) {
            c->OnRewardedAdFailedToDisplayEvent(u, e, a);
        });
        subscriptions.Add(r.OnAdClickedEvent,
                          [c](auto& u, auto& a) { c->OnRewardedAdClickedEvent(u, a); });
        subscriptions.Add(r.OnAdHiddenEvent,
                          [c](auto& u, auto& a) { c->OnRewardedAdHiddenEvent(u, a); });
        subscriptions.Add(r.OnAdReceivedRewardEvent, [c](auto& u, auto& reward, auto& a) {
            c->OnRewardedAdReceivedRewardEvent(u, reward, a);
        });
        subscriptions.Add(r.OnAdRevenuePaidEvent,
                          [c](auto& u, auto& a) { c->OnRewardedAdRevenuePaidEvent(u, a); });
    }

    // Seconds before the next load after `attempt` failures in a row: 2, 4, 8, 16, 32, then 64.
    static double RetryDelay(int attempt) { return std::pow(2.0, std::min(6, attempt)); }
};
