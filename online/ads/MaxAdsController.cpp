/*
 * Runs a cycle of load, show and end for each ad kind on top of AdMediation. Init prepares the ids
 * and event handlers and starts the routine that makes the first loads; after that the events
 * drive the cycle, since an ad that ends loads the next one and a failed load schedules a retry.
 * For each kind a loading flag keeps requests from overlapping, a showing flag marks the ad on
 * screen, and the stored callbacks and placement belong to that ad. A show pauses TovraCore, and
 * the hidden or failed-to-display event resumes it.
 */
#include "online/ads/MaxAdsController.h"

#include <exception>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "online/analytics/TovraController.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/max/AdMediationBinding.h"
#include "online/max/MAXImpressionTracking.h"
#include "online/max/TovraMaxCounterLog.h"
#include "online/max/TovraMaxInitialization.h"
#include "online/max/TovraMaxTracking.h"
#include "platform/ads/AdMediation.h"
#include "sdk/TovraCore.h"
#include "sdk/TovraSettings.h"

namespace {
constexpr const char* kPrefix = "[MaxAdsController] ";
}  // namespace

void MaxAdsController::Init() {
    // The flag is set before any work, so a repeated call cannot bind the events or start the
    // routine a second time.
    if (isInitialized) return;
    isInitialized = true;
    // The ids have to be read before the routine starts, because a load with an empty id returns
    // without a request.
    GetAdSettingTovra();
    legacyRewardUnitId_ = AdMediation::Settings().legacyRewardedAdUnitId;

    AdMediationBinding::Bind(subscriptions_, this);
    OnSdkInitializedEvent.Add([](const AdMediationConfiguration&) {});
    StartRoutine(StartUp());
}

// The handlers were bound with this object, so they must go before it does.
void MaxAdsController::OnDestroyed() {
    subscriptions_.Clear();
}

// An id is replaced only when the settings have that unit; otherwise it keeps its value, which is
// empty at first. The legacy rewarded unit does not come from here but from the mediation settings
// read in Init.
void MaxAdsController::GetAdSettingTovra() {
    std::optional<TovraSettings> settings = TovraSettings::LoadSettings();
    if (!settings) {
        Log::Error("TovraSettings not found");
        return;
    }
    if (auto unit = settings->GetMAXAdUnit("Reward")) AD_REWARD_UNIT_ID = unit->adUnitId;
    if (auto unit = settings->GetMAXAdUnit("Inter")) AD_INTER_UNIT_ID = unit->adUnitId;
}

Routine MaxAdsController::StartUp() {
    while (!TovraMaxInitialization::IsInitSuccess()) co_await NextFrame();
    // Raised only after the wait above, since the configuration it hands out belongs to a finished
    // SDK start.
    OnSdkInitializedEvent.Invoke(TovraMaxInitialization::GetSdkConfiguration());
    // No active scene counts as "not yet", so the name is never read through a null scene. From
    // the moment "Game" is seen, the interstitial load starts after 2 s and the rewarded load
    // after about 5 s.
    while (!SceneManager::ActiveScene() || SceneManager::ActiveScene()->Name() != "Game")
        co_await NextFrame();
    co_await WaitForSecondsRealtime(2);
    LoadInterstitial();
    co_await WaitForSecondsRealtime(3);
    LoadRewardedVideo();
}

Routine MaxAdsController::ShowATT() {
    co_await NextFrame();
}

// The remote flag is read on every call, so loading, the ready check and showing all follow it.
// Without a FirebaseServiceController the unit from the SDK settings is used.
std::string MaxAdsController::GetRewardVideoAdUnitId() const {
    FirebaseServiceController* firebase = FirebaseServiceController::Instance();
    if (firebase && firebase->UseOldAdRewardUnitId()) return legacyRewardUnitId_;
    return AD_REWARD_UNIT_ID;
}

std::string MaxAdsController::GetTargetLevel() const {
    TovraController* tovra = TovraController::Instance();
    return tovra ? tovra->CurrentLevel() : "";
}

std::string MaxAdsController::GetUserType() const {
    TovraController* tovra = TovraController::Instance();
    return tovra ? tovra->UseType() : "";
}

bool MaxAdsController::IsVideoRewardAdsReady() {
    return AdMediation::IsRewardedAdReady(GetRewardVideoAdUnitId());
}

bool MaxAdsController::IsInterstitialAdsReady() {
    return AdMediation::IsInterstitialReady(AD_INTER_UNIT_ID);
}

void MaxAdsController::LoadRewardedVideo() {
    isRewardShowing = false;
    const std::string unit = GetRewardVideoAdUnitId();
    // Does nothing while a request is running, without a unit, or with an ad already waiting. This
    // lets the start-up routine, the retry timer and the end of an ad all call it without agreeing
    // among themselves.
    if (isLoadingRewardVideo || unit.empty() || AdMediation::IsRewardedAdReady(unit)) return;
    // Set before the request goes out, so a load event that arrives during the call clears it and
    // is not overwritten afterwards.
    isLoadingRewardVideo = true;
    TovraMaxCounterLog::CounterFirstRewardedLoad();
    TovraMaxTracking::LoadAd(AdType::videoReward, unit);
    AdMediation::LoadRewardedAd(unit);
}

void MaxAdsController::LoadInterstitial() {
    isInterstitialShowing = false;
    const std::string unit = AD_INTER_UNIT_ID;
    // Same guards as for the rewarded ad. The loaded and the load-failed event both clear the
    // flag; if one did not, no later load would get past this line.
    if (isLoadingInterstitial || unit.empty() || AdMediation::IsInterstitialReady(unit)) return;
    isLoadingInterstitial = true;
    TovraMaxCounterLog::CounterFirstInterLoad();
    TovraMaxTracking::LoadAd(AdType::interstitial, unit);
    AdMediation::LoadInterstitial(unit);
}

void MaxAdsController::ShowVideoAds(std::function<void()> earned, std::function<void()> closed,
                                    const std::string& placement) {
    // Counts the request itself, before any check; the success counter further down counts only
    // requests that are passed on to the mediation.
    TovraMaxCounterLog::CounterFirstRewardedShow();
    if (!IsVideoRewardAdsReady()) return;
    // The ad on screen keeps its callbacks; this show is refused.
    if (IsRewardOrInterShowing()) {
        Log::Warning("{}a rewarded ad for '{}' was asked while an ad is on screen", kPrefix,
                     placement);
        return;
    }
    // The flag, callbacks and placement are stored before the ad is shown, because the events that
    // follow read the placement and take the callbacks out.
    isRewardShowing = true;
    TovraMaxCounterLog::CounterFirstRewardedShowSuccess();
    onUserEarnedReward = std::move(earned);
    onAdClosed = std::move(closed);
    rewardPlacement = placement;
    // The ad's time counts as play time.
    TovraCore::Instance()->OnApplicationPause();
    AdMediation::ShowRewardedAd(GetRewardVideoAdUnitId());
}

void MaxAdsController::ShowInterstitial(std::function<void()> closed,
                                        const std::string& placement) {
    TovraMaxCounterLog::CounterFirstInterShow();
    if (!IsInterstitialAdsReady()) return;
    // Looks at both kinds, so an interstitial is not laid over a rewarded ad either.
    if (IsRewardOrInterShowing()) {
        Log::Warning("{}an interstitial for '{}' was asked while an ad is on screen", kPrefix,
                     placement);
        return;
    }
    isInterstitialShowing = true;
    TovraMaxCounterLog::CounterFirstInterShowSuccess();
    onAdInterstitialClosed = std::move(closed);
    interstitalPlacement = placement;
    TovraCore::Instance()->OnApplicationPause();
    AdMediation::ShowInterstitial(AD_INTER_UNIT_ID);
}

// Clears both marks at once. Otherwise each mark lasts until a load event of its own kind, or for
// the interstitial also a failed display, resets it.
void MaxAdsController::ReleaseMarkAdClick() {
    isInterstitialClick = false;
    isRewardedClick = false;
}

// Without info there is nothing to report, and the fields are read through the pointer. Level,
// groups and user type are passed as functions, so their values are taken when the tracking calls
// them.
void MaxAdsController::LogImpression(const std::string&, const AdInfo* info) {
    if (!info) return;
    MAXImpressionTracking::LogImpression(
        info->networkName, info->adUnitIdentifier, info->adFormat, info->placement, info->revenue,
        [this] { return GetTargetLevel(); }, [this] { return GetGroup(); },
        [this] { return GetSubGroup(); }, [this] { return GetUserType(); });
}

// ---- Rewarded ----

void MaxAdsController::OnRewardedAdLoadedEvent(const std::string&, const AdInfo&) {
    isLoadingRewardVideo = false;
    isRewardedClick = false;
    // A successful load ends the series of retries: the next failure counts as the first again and
    // waits 2 s, not the longer delay reached before.
    retryRewardedVideoAttempt = 0;
    TovraMaxCounterLog::CounterFirstRewardedLoadSuccess();
}

void MaxAdsController::OnRewardedAdLoadFailedEvent(const std::string& unit,
                                                   const AdErrorInfo& error) {
    isRewardedClick = false;
    isLoadingRewardVideo = false;
    // Raised before the delay is computed, so the first failure passes 1 and waits 2 s, the third
    // passes 3 and waits 8 s. The loading flag is already cleared, or the delayed call would stop
    // at its own guard.
    ++retryRewardedVideoAttempt;
    const double delay = AdMediationBinding::RetryDelay(retryRewardedVideoAttempt);
    Log::Debug("{}rewarded load of {} failed ({}: {}); again in {} s", kPrefix, unit, error.code,
               error.message, delay);
    Invoke("LoadRewardedVideo", delay, [this] { LoadRewardedVideo(); });
}

void MaxAdsController::OnRewardedAdDisplayedEvent(const std::string& unit, const AdInfo&) {
    Log::Debug("{}rewarded ad of {} displayed", kPrefix, unit);
}

void MaxAdsController::OnRewardedAdFailedToDisplayEvent(const std::string& unit,
                                                        const AdErrorInfo& error, const AdInfo&) {
    Log::Warning("{}rewarded ad of {} failed to display ({})", kPrefix, unit, error.message);
    isRewardShowing = false;
    // The caller hears nothing of a failed ad; its callbacks go with it.
    onUserEarnedReward = nullptr;
    onAdClosed = nullptr;
    rewardPlacement.clear();
    // Without this the play-time mark of the show would count ordinary time as ad time.
    TovraCore::Instance()->OnApplicationResume();
    LoadRewardedVideo();
}

void MaxAdsController::OnRewardedAdClickedEvent(const std::string&, const AdInfo&) {
    // The click is logged only while a placement is set, but the mark below is set in either case.
    if (!rewardPlacement.empty())
        if (TovraController* tovra = TovraController::Instance())
            tovra->AdsLogReward(AdActionType::click, rewardPlacement);
    isRewardedClick = true;
}

void MaxAdsController::OnRewardedAdHiddenEvent(const std::string&, const AdInfo&) {
    // Cleared before the caller's function runs, so IsRewardOrInterShowing already answers false
    // inside it. The next load is also requested first and does not depend on how that function
    // ends.
    isRewardShowing = false;
    LoadRewardedVideo();
    // One closed callback per shown ad: a repeated hidden event pays nothing more.
    auto closed = std::exchange(onAdClosed, nullptr);
    onUserEarnedReward = nullptr;
    // An exception from the caller is logged and stopped here, so the resume below still runs and
    // matches the pause made when the ad was shown.
    try {
        if (closed) closed();
    } catch (const std::exception& e) {
        Log::Error("{}{}", kPrefix, e.what());
    }
    TovraCore::Instance()->OnApplicationResume();
}

void MaxAdsController::OnRewardedAdReceivedRewardEvent(const std::string&, const AdReward&,
                                                       const AdInfo&) {
    // Taken out before it is called, so a second reward event for the same ad finds nothing to
    // run. onAdClosed is left in place, because the hidden event still needs it.
    auto earned = std::exchange(onUserEarnedReward, nullptr);
    try {
        if (earned) earned();
    } catch (const std::exception& e) {
        Log::Error("{}{}", kPrefix, e.what());
    }
    // AdsController's request keeps its own copy of the placement, so its close log is not
    // affected by this.
    rewardPlacement.clear();
}

void MaxAdsController::OnRewardedAdRevenuePaidEvent(const std::string& unit, const AdInfo& info) {
    LogImpression(unit, &info);
}

// ---- Interstitial ----

void MaxAdsController::OnInterstitialLoadedEvent(const std::string&, const AdInfo&) {
    retryInterstitialAttempt = 0;
    isLoadingInterstitial = false;
    isInterstitialClick = false;
    TovraMaxCounterLog::CounterFirstInterLoadSuccess();
}

void MaxAdsController::OnInterstitialLoadFailedEvent(const std::string& unit,
                                                     const AdErrorInfo& error) {
    isInterstitialClick = false;
    // The same back-off as for rewarded ads, with a counter of its own: a fifth failure in a row
    // waits 32 s, the sixth and later ones 64 s.
    ++retryInterstitialAttempt;
    isLoadingInterstitial = false;
    const double delay = AdMediationBinding::RetryDelay(retryInterstitialAttempt);
    Log::Debug("{}interstitial load of {} failed ({}: {}); again in {} s", kPrefix, unit,
               error.code, error.message, delay);
    Invoke("LoadInterstitial", delay, [this] { LoadInterstitial(); });
}

// For interstitials the show is logged here, at display; for rewarded ads AdsController logs it
// when the reward arrives.
void MaxAdsController::OnInterstitialDisplayedEvent(const std::string&, const AdInfo&) {
    if (!interstitalPlacement.empty())
        if (TovraController* tovra = TovraController::Instance())
            tovra->AdsLogInterstitial(AdActionType::show, interstitalPlacement);
}

void MaxAdsController::OnInterstitialAdFailedToDisplayEvent(const std::string& unit,
                                                            const AdErrorInfo& error,
                                                            const AdInfo&) {
    Log::Warning("{}interstitial of {} failed to display ({})", kPrefix, unit, error.message);
    isInterstitialShowing = false;
    isInterstitialClick = false;
    // Dropped without being called, so the caller hears nothing of an interstitial that failed to
    // display.
    onAdInterstitialClosed = nullptr;
    interstitalPlacement.clear();
    TovraCore::Instance()->OnApplicationResume();
    LoadInterstitial();
}

void MaxAdsController::OnInterstitialClickedEvent(const std::string&, const AdInfo&) {
    isInterstitialClick = true;
    if (!interstitalPlacement.empty())
        if (TovraController* tovra = TovraController::Instance())
            tovra->AdsLogInterstitial(AdActionType::click, interstitalPlacement);
}

void MaxAdsController::OnInterstitialHiddenEvent(const std::string&, const AdInfo&) {
    isInterstitialShowing = false;
    LoadInterstitial();
    // Emptied before the call, so a repeated hidden event does not run the caller's function
    // again.
    auto closed = std::exchange(onAdInterstitialClosed, nullptr);
    try {
        if (closed) closed();
    } catch (const std::exception&) {
        // An interstitial's closing callback has nothing the player waits for.
    }
    TovraCore::Instance()->OnApplicationResume();
    // Uses the placement of the ad that just ended, which is why it is cleared only after this
    // log.
    if (!interstitalPlacement.empty())
        if (TovraController* tovra = TovraController::Instance())
            tovra->AdsLogInterstitial(AdActionType::view, interstitalPlacement);
    interstitalPlacement.clear();
}

void MaxAdsController::OnInterstitialAdRevenuePaidEvent(const std::string& unit,
                                                        const AdInfo& info) {
    LogImpression(unit, &info);
}
