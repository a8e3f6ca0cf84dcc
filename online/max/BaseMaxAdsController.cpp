/*
 * Drives rewarded and interstitial ads through a cycle of load, show, close and load again. The
 * start routine requests the first load of both kinds; after that the mediation events move the
 * state on, clearing the loading and showing flags, scheduling retries and running the stored
 * callbacks. The two kinds keep separate loading flags, retry counters and callbacks, but a show
 * of either is refused while the other is up. A show pauses TovraCore, and the hidden or
 * failed-to-display event resumes it.
 */
#include "online/max/BaseMaxAdsController.h"

#include <exception>

#include "engine/log/Log.h"
#include "online/max/AdMediationBinding.h"
#include "online/max/MAXImpressionTracking.h"
#include "online/max/TovraMaxCounterLog.h"
#include "online/max/TovraMaxInitialization.h"
#include "online/max/TovraMaxTracking.h"
#include "platform/ads/AdMediation.h"
#include "sdk/TovraCore.h"

namespace {
constexpr const char* kPrefix = "[MAX] ";
}  // namespace

void BaseMaxAdsController::OnCreated() {
    AdMediationBinding::Bind(subscriptions_, this);
}

// The bound handlers hold this object as a raw pointer, so the subscriptions have to go before it
// does.
void BaseMaxAdsController::OnDestroyed() {
    subscriptions_.Clear();
}

void BaseMaxAdsController::OnStarted() {
    StartRoutine(WaitMaxSDKInitSuccess());
}

// Checks once per frame until the SDK is up. Both loads are requested before
// OnSdkInitializedEvent, so its listeners run after the first requests were made.
Routine BaseMaxAdsController::WaitMaxSDKInitSuccess() {
    while (!TovraMaxInitialization::isInitSuccess) co_await NextFrame();
    Log::Debug("{}started", kPrefix);
    LoadInterstitial();
    LoadRewardedVideo();
    OnSdkInitializedEvent.Invoke(TovraMaxInitialization::GetSdkConfiguration());
}

bool BaseMaxAdsController::IsVideoRewardAdsReady() {
    return AdMediation::IsRewardedAdReady(GetRewardVideoAdUnitId());
}

bool BaseMaxAdsController::IsInterstitialAdsReady() {
    return AdMediation::IsInterstitialReady(GetInterstitialAdUnitId());
}

// Runs at start, from the retry timer, after a close and after a failed display. It requests
// nothing while a load is in flight, without an ad unit, or with an ad already waiting. The
// loading flag is lowered by the loaded and load-failed events; if either left it up, no further
// rewarded load would go out.
void BaseMaxAdsController::LoadRewardedVideo() {
    isRewardShowing = false;
    const std::string unit = GetRewardVideoAdUnitId();
    if (isLoadingRewardVideo || unit.empty() || AdMediation::IsRewardedAdReady(unit)) return;
    Log::Debug("{}LoadRewardedVideo ({})", kPrefix, unit);
    isLoadingRewardVideo = true;
    TovraMaxCounterLog::CounterFirstRewardedLoad();
    TovraMaxTracking::LoadAd(AdType::videoReward, unit);
    AdMediation::LoadRewardedAd(unit);
}

// Follows the same rules as LoadRewardedVideo, with its own flag and ad unit, so one kind can load
// while the other is still waiting for an answer.
void BaseMaxAdsController::LoadInterstitial() {
    isInterstitialShowing = false;
    const std::string unit = GetInterstitialAdUnitId();
    if (isLoadingInterstitial || unit.empty() || AdMediation::IsInterstitialReady(unit)) return;
    Log::Debug("{}LoadInterstitial ({})", kPrefix, unit);
    isLoadingInterstitial = true;
    TovraMaxCounterLog::CounterFirstInterLoad();
    TovraMaxTracking::LoadAd(AdType::interstitial, unit);
    AdMediation::LoadInterstitial(unit);
}

void BaseMaxAdsController::ShowVideoAds(std::function<void()> earned,
                                        std::function<void()> closed) {
    // Called ahead of the guard, so refused shows reach this counter too; the success counter is
    // past the guard but still before the ad is displayed.
    TovraMaxCounterLog::CounterFirstRewardedShow();
    // A second show while an ad is up would replace the callbacks of the ad on screen.
    if (!IsVideoRewardAdsReady() || IsRewardOrInterShowing()) return;
    // The flag, the callbacks and the pause are all set before the SDK is asked to show, because
    // the events that follow from the show consume them.
    isRewardShowing = true;
    TovraMaxCounterLog::CounterFirstRewardedShowSuccess();
    onUserEarnedReward = std::move(earned);
    onAdClosed = std::move(closed);
    TovraCore::Instance()->OnApplicationPause();
    AdMediation::ShowRewardedAd(GetRewardVideoAdUnitId());
}

void BaseMaxAdsController::ShowInterstitial(std::function<void()> closed) {
    TovraMaxCounterLog::CounterFirstInterShow();
    // The shared check also keeps an interstitial from opening over a rewarded ad, not just over
    // another interstitial.
    if (!IsInterstitialAdsReady() || IsRewardOrInterShowing()) return;
    isInterstitialShowing = true;
    TovraMaxCounterLog::CounterFirstInterShowSuccess();
    onAdFullClosed = std::move(closed);
    TovraCore::Instance()->OnApplicationPause();
    AdMediation::ShowInterstitial(GetInterstitialAdUnitId());
}

// A click mark outlives the ad it belongs to: without this call it stays until a later event, such
// as the next load result of the same kind, clears it.
void BaseMaxAdsController::ReleaseMarkAdClick() {
    isInterstitialClick = false;
    isRewardedClick = false;
}

// The unit argument is ignored, as the record carries its own identifier. The four texts go as
// lambdas, so the subclass is asked for them only if the log gets that far; they are called before
// this method returns.
void BaseMaxAdsController::LogImpression(const std::string&, const AdInfo* adInfo) {
    if (!adInfo) return;
    MAXImpressionTracking::LogImpression(
        adInfo->networkName, adInfo->adUnitIdentifier, adInfo->adFormat, adInfo->placement,
        adInfo->revenue, [this] { return GetTargetLevel(); }, [this] { return GetGroup(); },
        [this] { return GetSubGroup(); }, [this] { return GetUserType(); });
}

void BaseMaxAdsController::OnRewardedAdLoadedEvent(const std::string& unit, const AdInfo&) {
    Log::Debug("{}OnRewardedAdLoadedEvent ({})", kPrefix, unit);
    isLoadingRewardVideo = false;
    isRewardedClick = false;
    retryRewardedVideoAttempt = 0;
    TovraMaxCounterLog::CounterFirstRewardedLoadSuccess();
}

void BaseMaxAdsController::OnRewardedAdLoadFailedEvent(const std::string& unit,
                                                       const AdErrorInfo&) {
    isLoadingRewardVideo = false;
    isRewardedClick = false;
    // Raised before the delay is worked out, so the first failure waits 2 s, the second 4 s, and
    // the sixth and later ones 64 s. A successful load sets it back to 0.
    ++retryRewardedVideoAttempt;
    const double delay = AdMediationBinding::RetryDelay(retryRewardedVideoAttempt);
    Log::Debug("{}OnRewardedAdLoadFailedEvent ({}), again in {} s", kPrefix, unit, delay);
    Invoke("LoadRewardedVideo", delay, [this] { LoadRewardedVideo(); });
}

void BaseMaxAdsController::OnRewardedAdDisplayedEvent(const std::string& unit, const AdInfo&) {
    Log::Debug("{}OnRewardedAdDisplayedEvent ({})", kPrefix, unit);
}

void BaseMaxAdsController::OnRewardedAdFailedToDisplayEvent(const std::string& unit,
                                                            const AdErrorInfo&, const AdInfo&) {
    Log::Debug("{}OnRewardedAdFailedToDisplayEvent ({})", kPrefix, unit);
    // Undoes what ShowVideoAds set up. The flag is lowered so the next show can pass the guard,
    // and both callbacks are dropped without running: the caller gets neither a reward nor a
    // close.
    isRewardShowing = false;
    onUserEarnedReward = nullptr;
    onAdClosed = nullptr;
    // The play-time mark of the show would otherwise count ordinary time as ad time.
    TovraCore::Instance()->OnApplicationResume();
    LoadRewardedVideo();
}

void BaseMaxAdsController::OnRewardedAdClickedEvent(const std::string& unit, const AdInfo&) {
    Log::Debug("{}OnRewardedAdClickedEvent ({})", kPrefix, unit);
    isRewardedClick = true;
}

void BaseMaxAdsController::OnRewardedAdHiddenEvent(const std::string& unit, const AdInfo&) {
    Log::Debug("{}OnRewardedAdHiddenEvent ({})", kPrefix, unit);
    isRewardShowing = false;
    LoadRewardedVideo();
    // One closed callback per shown ad: a repeated hidden event pays nothing more.
    auto closed = std::exchange(onAdClosed, nullptr);
    // Cleared before closed() runs, because that callback may start another show, which stores its
    // own pair; clearing afterwards would wipe the new reward callback.
    onUserEarnedReward = nullptr;
    // A std::exception from the game's callback is logged here so that the resume below still
    // runs.
    try {
        if (closed) closed();
    } catch (const std::exception& e) {
        Log::Error("{}rewarded ad closed: {}", kPrefix, e.what());
    }
    TovraCore::Instance()->OnApplicationResume();
}

void BaseMaxAdsController::OnRewardedAdReceivedRewardEvent(const std::string& unit, const AdReward&,
                                                           const AdInfo&) {
    Log::Debug("{}OnRewardedAdReceivedRewardEvent ({})", kPrefix, unit);
    // Taken out before it runs, so a repeated reward event for the same ad pays nothing more. The
    // closed callback stays in place for the hidden event.
    auto earned = std::exchange(onUserEarnedReward, nullptr);
    try {
        if (earned) earned();
    } catch (const std::exception& e) {
        Log::Error("{}rewarded ad reward: {}", kPrefix, e.what());
    }
}

void BaseMaxAdsController::OnRewardedAdRevenuePaidEvent(const std::string& unit,
                                                        const AdInfo& adInfo) {
    LogImpression(unit, &adInfo);
}

void BaseMaxAdsController::OnInterstitialLoadedEvent(const std::string& unit, const AdInfo&) {
    Log::Debug("{}OnInterstitialLoadedEvent ({})", kPrefix, unit);
    isLoadingInterstitial = false;
    isInterstitialClick = false;
    // Ends the back-off: the next failed load waits 2 s again.
    retryInterstitialAttempt = 0;
    TovraMaxCounterLog::CounterFirstInterLoadSuccess();
}

void BaseMaxAdsController::OnInterstitialLoadFailedEvent(const std::string& unit,
                                                         const AdErrorInfo&) {
    isLoadingInterstitial = false;
    isInterstitialClick = false;
    // Counted apart from rewarded failures, so trouble with one kind does not lengthen the waits
    // of the other.
    ++retryInterstitialAttempt;
    const double delay = AdMediationBinding::RetryDelay(retryInterstitialAttempt);
    Log::Debug("{}OnInterstitialLoadFailedEvent ({}), again in {} s", kPrefix, unit, delay);
    Invoke("LoadInterstitial", delay, [this] { LoadInterstitial(); });
}

void BaseMaxAdsController::OnInterstitialDisplayedEvent(const std::string& unit, const AdInfo&) {
    Log::Debug("{}OnInterstitialDisplayedEvent ({})", kPrefix, unit);
}

void BaseMaxAdsController::OnInterstitialAdFailedToDisplayEvent(const std::string& unit,
                                                                const AdErrorInfo&, const AdInfo&) {
    Log::Debug("{}OnInterstitialAdFailedToDisplayEvent ({})", kPrefix, unit);
    isInterstitialShowing = false;
    isInterstitialClick = false;
    onAdFullClosed = nullptr;
    // Balances the pause made by ShowInterstitial when the ad never came up.
    TovraCore::Instance()->OnApplicationResume();
    LoadInterstitial();
}

void BaseMaxAdsController::OnInterstitialClickedEvent(const std::string& unit, const AdInfo&) {
    Log::Debug("{}OnInterstitialClickedEvent ({})", kPrefix, unit);
    isInterstitialClick = true;
}

void BaseMaxAdsController::OnInterstitialHiddenEvent(const std::string& unit, const AdInfo&) {
    Log::Debug("{}OnInterstitialHiddenEvent ({})", kPrefix, unit);
    isInterstitialShowing = false;
    LoadInterstitial();
    // The member is emptied before the call, so a show started inside the callback can store its
    // own, and a repeated hidden event finds nothing to run.
    auto closed = std::exchange(onAdFullClosed, nullptr);
    try {
        if (closed) closed();
    } catch (const std::exception&) {
    }
    TovraCore::Instance()->OnApplicationResume();
}

// Impressions are logged from the revenue event and not from the displayed one, so an ad shown
// without a paid event leaves no impression record here.
void BaseMaxAdsController::OnInterstitialAdRevenuePaidEvent(const std::string& unit,
                                                            const AdInfo& adInfo) {
    LogImpression(unit, &adInfo);
}
