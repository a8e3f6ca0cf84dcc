/*
 * Decides whether an ad request is granted at once, passed to MaxAdsController or turned down, and
 * keeps the stored state that choice needs. A rewarded request lives in a shared record whose two
 * steps, reward and close, do their logging first and then run the caller's function.
 * Interstitials are judged by the policy in interstitialInfo together with a stored time and
 * battle count, which start-up resets; while the policy is empty none is shown. Closing a rewarded
 * ad restarts the interstitial interval too, so both kinds of ad share one clock.
 */
#include "online/ads/AdsController.h"

#include <memory>

#include "core/data/DataController.h"
#include "core/popups/AdNotReadyYetPopup.h"
#include "core/popups/PopupController.h"
#include "core/time/TimeController.h"
#include "engine/content/Content.h"
#include "engine/log/Log.h"
#include "engine/net/NetworkReachability.h"
#include "engine/store/KeyValueStore.h"
#include "live/daily_mission/DailyMission.h"
#include "live/daily_mission/DailyMissionController.h"
#include "online/ads/MaxAdsController.h"
#include "online/analytics/TovraController.h"
#include "online/firebase/FirebaseServiceController.h"
#include "platform/ads/AdMediation.h"

namespace {

constexpr const char* kTimeResetInterstitial = "Time_Reset_Interstitial";
constexpr const char* kBattlesNeeded = "Battles_Needed_To_Show_Interstitial";

// One rewarded request, kept until its ad ends.
struct RewardedRequest {
    std::string placement;
    std::function<void()> onUserEarnedReward;
    std::function<void()> onRewardedAdClosed;

    // The ad network reported the reward.
    void Earned() const {
        if (FirebaseServiceController* firebase = FirebaseServiceController::Instance())
            firebase->LogShowAdsReward(placement);
        if (!placement.empty())
            if (TovraController* tovra = TovraController::Instance())
                tovra->AdsLogReward(AdActionType::show, placement);
        if (onUserEarnedReward) onUserEarnedReward();
    }

    // The ad left the screen: log, count, then the caller's grant.
    void Closed() const {
        if (FirebaseServiceController* firebase = FirebaseServiceController::Instance())
            firebase->LogViewedAdsReward(placement);
        TovraController* tovra = TovraController::Instance();
        if (!placement.empty() && tovra) tovra->AdsLogReward(AdActionType::view, placement);
        if (DailyMissionController* missions = DailyMissionController::Instance())
            missions->ChangeProgressValue(DailyMission::WatchAds, 1);
        // The count is raised before it is reported, so the fifth closed ad reports 5. Without a
        // DataController nothing is counted, but the caller's function below still runs.
        if (DataController* data = DataController::Instance()) {
            const int viewed = data->NumberRewardedAdsViewed() + 1;
            data->SetNumberRewardedAdsViewed(viewed);
            if (tovra) tovra->AdjustLogNumberRewardedAdsShowed(viewed);
        }
        if (onRewardedAdClosed) onRewardedAdClosed();
        // Comes after the caller's function, so the interval is measured from the end of this ad:
        // an interstitial then has to wait info.interval seconds more.
        if (AdsController* ads = AdsController::Instance())
            if (TimeController* time = TimeController::Instance())
                ads->SetTimeResetInterstitial(time->GetDateTimeNow());
    }
};

// Falls back to DateTime::Now() so that the interval can be measured without a TimeController.
DateTime Now() {
    TimeController* time = TimeController::Instance();
    return time ? time->GetDateTimeNow() : DateTime::Now();
}

}  // namespace

// With the minimum date stored, the interval counts as long past, so the first interstitial of a
// run waits only for the other conditions of the policy.
void AdsController::OnStarted() {
    SetTimeResetInterstitial(DateTime::MinValue());
    SetBattlesNeededToShowInterstitial(0);
}

// A missing key reads as 0, so a new install has ads on.
bool AdsController::ShowAds() const {
    return KeyValueStore::GetInt("Show_Ads", 0) == 0;
}
void AdsController::SetShowAds(bool value) {
    KeyValueStore::SetInt("Show_Ads", value ? 0 : 1);
}

DateTime AdsController::TimeResetInterstitial() const {
    const std::string text = KeyValueStore::GetString(kTimeResetInterstitial, "");
    return DateTime::ParseRoundTrip(text).value_or(DateTime::MinValue());
}
// The format has to stay the one ParseRoundTrip reads: text it rejects comes back as the minimum
// date, and the interval would look elapsed.
void AdsController::SetTimeResetInterstitial(const DateTime& value) {
    KeyValueStore::SetString(kTimeResetInterstitial, value.ToString("O"));
}

int AdsController::BattlesNeededToShowInterstitial() const {
    return KeyValueStore::GetInt(kBattlesNeeded, 0);
}
void AdsController::SetBattlesNeededToShowInterstitial(int value) {
    KeyValueStore::SetInt(kBattlesNeeded, value);
}

bool AdsController::RewardedAdReady() const {
    MaxAdsController* max = MaxAdsController::Instance();
    return max && max->IsVideoRewardAdsReady();
}

void AdsController::ShowRewardedAd(std::function<void()> onUserEarnedReward,
                                   std::function<void()> onRewardedAdClosed,
                                   const std::string& placement) {
    // Shared because both lambdas below hold it: the close step still finds its placement and
    // function after the reward step has run.
    auto request = std::make_shared<RewardedRequest>(
        RewardedRequest{placement, std::move(onUserEarnedReward), std::move(onRewardedAdClosed)});
    // Runs the caller's functions directly, not through Earned and Closed, so a grant without an
    // ad is neither logged nor counted and leaves the interstitial clock alone.
    if (!ShowAds()) {
        if (request->onUserEarnedReward) request->onUserEarnedReward();
        if (request->onRewardedAdClosed) request->onRewardedAdClosed();
        return;
    }
    MaxAdsController* max = MaxAdsController::Instance();
    // Offline a loaded ad could not report its impression, so it is not shown.
    const bool online = NetworkReachability::IsReachable(AdMediation::Settings().servicesUrl);
    if (max && max->IsVideoRewardAdsReady() && online) {
        max->ShowVideoAds([request] { request->Earned(); }, [request] { request->Closed(); },
                          placement);
        return;
    }
    Log::Info("rewarded ad for '{}' not ready", placement);
    if (PopupController* popups = PopupController::Instance())
        popups->ShowPopup(popups->adNotReadyYetPopup);
}

void AdsController::ShowInterstitial(std::function<void()> onInterstitialClosed,
                                     const std::string& placement) {
    DataController* data = DataController::Instance();
    MaxAdsController* max = MaxAdsController::Instance();
    // Both stay false without a policy or a DataController, which also keeps the later read of
    // interstitialInfo->battlesNeeded from touching an empty optional.
    bool progress = false;
    bool ready = false;
    if (interstitialInfo && data) {
        const InterstitialInfo& info = *interstitialInfo;
        // The timeline outranks the age. With timelineShow 1 and ageShow 3, timeline 1 age 2
        // fails, while timeline 1 age 3 and timeline 2 age 0 both pass.
        progress =
            data->CurrentTimeline() > info.timelineShow ||
            (data->CurrentTimeline() == info.timelineShow && data->CurrentAge() >= info.ageShow);
        const double since = (Now() - TimeResetInterstitial()).TotalSeconds();
        ready = max && max->IsInterstitialAdsReady() && ShowAds() && info.show &&
                since >= info.interval;
    }
    if (progress && ready && BattlesNeededToShowInterstitial() >= interstitialInfo->battlesNeeded) {
        max->ShowInterstitial(std::move(onInterstitialClosed), placement);
        SetTimeResetInterstitial(Now());
        SetBattlesNeededToShowInterstitial(0);
        return;
    }
    // Every refusal ends here, so the caller's flow goes on without an ad.
    if (onInterstitialClosed) onInterstitialClosed();
}

void AdsController::LoadRemoteConfig() {
    FirebaseServiceController* firebase = FirebaseServiceController::Instance();
    const std::string text = firebase ? firebase->GetInterstitialInfoData() : "";
    // Emptied before parsing, so a failed read leaves no policy instead of the previous one. With
    // exceptions off, bad or empty text gives a discarded value, which is not an object.
    interstitialInfo.reset();
    const auto json = nlohmann::json::parse(text, nullptr, false);
    if (!json.is_object()) {
        Log::Warning("AdsController: interstitial_info does not parse; no interstitials");
        return;
    }
    ContentSource source("interstitial_info");
    InterstitialInfo info;
    info.FromJson(json);
    interstitialInfo = info;
}
