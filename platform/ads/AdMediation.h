// The ad-mediation SDK's place: start, rewarded ads, interstitials, banners and MRECs, each
// loaded from the ad service of AdMediationSettings and reported through the events below.
// Every event comes from the frame loop (a reply, a press, a later frame), never from inside
// the call that caused it. A shown rewarded ad or interstitial is the full-screen "AdPanel"
// (AdPanel.h): the game behind it stands still and takes no touches until it is closed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/events/Action.h"
#include "platform/ads/AdInfo.h"
#include "platform/ads/AdMediationSettings.h"

class AdMediation {
public:
    using UnitEvent = Action<const std::string&, const AdInfo&>;
    using UnitErrorEvent = Action<const std::string&, const AdErrorInfo&>;

    struct RewardedEvents {
        UnitEvent OnAdLoadedEvent;
        UnitErrorEvent OnAdLoadFailedEvent;
        UnitEvent OnAdDisplayedEvent;
        Action<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
        UnitEvent OnAdClickedEvent;
        UnitEvent OnAdHiddenEvent;
        Action<const std::string&, const AdReward&, const AdInfo&> OnAdReceivedRewardEvent;
        UnitEvent OnAdRevenuePaidEvent;
    };
    struct InterstitialEvents {
        UnitEvent OnAdLoadedEvent;
        UnitErrorEvent OnAdLoadFailedEvent;
        UnitEvent OnAdDisplayedEvent;
        Action<const std::string&, const AdErrorInfo&, const AdInfo&> OnAdDisplayFailedEvent;
        UnitEvent OnAdClickedEvent;
        UnitEvent OnAdHiddenEvent;
        UnitEvent OnAdRevenuePaidEvent;
    };
    // Banners and MRECs are not drawn by this stand-in: a filled one counts as shown.
    struct BannerEvents {
        UnitEvent OnAdLoadedEvent;
        UnitErrorEvent OnAdLoadFailedEvent;
        UnitEvent OnAdClickedEvent;
        UnitEvent OnAdRevenuePaidEvent;
    };

    static inline Action<const AdMediationConfiguration&> OnSdkInitializedEvent;
    static inline RewardedEvents Rewarded;
    static inline InterstitialEvents Interstitial;
    static inline BannerEvents Banner;
    static inline BannerEvents MRec;

    // The version of this stand-in.
    static std::string GetSdkVersion();

    // Reads the settings and sends the start report; OnSdkInitializedEvent follows once the
    // service answered (or failed, or there is none: the SDK starts offline too). Later calls
    // do nothing.
    static void InitializeSdk();
    static bool IsInitialized();
    static const AdMediationSettings& Settings();

    // A load already under way, or an ad already ready, makes a load do nothing.
    static void LoadRewardedAd(const std::string& adUnitId);
    static bool IsRewardedAdReady(const std::string& adUnitId);
    // Shows the ready ad: displayed and revenue paid, the reward once it has played its
    // duration, hidden when closed. Not ready, or another ad on screen: display failed.
    static void ShowRewardedAd(const std::string& adUnitId);

    static void LoadInterstitial(const std::string& adUnitId);
    static bool IsInterstitialReady(const std::string& adUnitId);
    static void ShowInterstitial(const std::string& adUnitId);

    // Loads one banner (or MREC) of the unit: loaded and revenue paid when it fills.
    static void CreateBanner(const std::string& adUnitId);
    static void CreateMRec(const std::string& adUnitId);

    // A rewarded ad or an interstitial is on screen.
    static bool IsShowingAd();

    // Forgets everything (tests); events posted before are dropped.
    static void ResetForTests();

private:
    friend class AdPanel;
    enum class Kind { Rewarded, Interstitial, Banner, MRec };
    static void Load(Kind kind, const std::string& adUnitId);
    static void Show(Kind kind, const std::string& adUnitId);
    static void ReportImpression(const AdInfo& ad, const std::string& event);
    // Called by the panel.
    static void PanelRewardDue();
    static void PanelClicked();
    static void PanelClosed();
};
