/*
 * Starts the cloud backend, loads its remote configuration, and serves remote texts, switches and
 * analytics events to the game. OnStarted runs the dependency check. On success it marks the
 * backend ready, and InitializeFirebase starts the fetch, whose result passes through
 * FetchComplete to RaiseRemoteConfigLoaded. The failure branches end in that same call, so
 * listeners are released either way. The text and switch getters and the Log methods test
 * isFirebaseReady_ first: getters then fall back to a built-in text or false, and Log methods
 * return without sending. Ready comes before the fetch ends, so code that needs the fetched values
 * must wait for the load event.
 */
#include "online/firebase/FirebaseServiceController.h"

#include <cctype>
#include <ctime>

#include "core/data/StoredValues.h"
#include "core/remote/RemoteText.h"
#include "engine/log/Log.h"
#include "platform/cloud/CloudAnalytics.h"
#include "platform/cloud/CloudRemoteConfig.h"
#include "progression/items/Resource.h"

namespace {

// Joins both numbers with an underscore so that different pairs stay distinct: 1 and 12 give
// "1_12", while 11 and 2 give "11_2".
std::string LevelName(int timeline, int battleId) {
    return std::to_string(timeline) + "_" + std::to_string(battleId);
}

// Formats in UTC whatever the device's time zone; the epoch gives "1970-01-01 00:00:00". That is
// 19 characters plus the terminator, so a four-digit year fits the 32-byte buffer.
std::string UtcText(std::chrono::system_clock::time_point t) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    // gmtime_r fills the caller's own tm rather than a shared static one, so calls on other
    // threads cannot overwrite the result.
    gmtime_r(&seconds, &tm);
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

// Moves two indexes inwards over blanks: for "  on " start stops at 2 and end at 4, giving "on".
// Text of blanks alone makes them meet, which yields an empty string. The cast to unsigned char is
// needed because isspace is undefined for negative char values.
std::string Trimmed(const std::string& text) {
    size_t start = 0, end = text.size();
    while (start < end && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
    while (end > start && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
    return text.substr(start, end - start);
}

// Takes its argument by value, so the caller's string keeps its case.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

void Send(const char* event, std::vector<AnalyticsParameter> parameters) {
    CloudAnalytics::DefaultInstance().LogEvent(event, std::move(parameters));
}

}  // namespace

void FirebaseServiceController::OnStarted() {
    // An object that is not the singleton instance stops here, so it neither starts a second check
    // nor raises events.
    if (!IsTheInstance()) return;
    // No Sign in with Apple manager: this platform has none, so Tick has nothing to pump.
    Ref<FirebaseServiceController> self(this);
    // The answer arrives later, when this object may already be gone. The lambda therefore holds a
    // Ref and looks the object up again instead of capturing a raw this.
    CloudApp::CheckAndFixDependenciesAsync().ContinueWithOnMainThread(
        [self](const CloudTask<DependencyStatus>& task) {
            FirebaseServiceController* live = self.Get();
            if (!live) return;
            // Must come before Result() is read, since a faulted or cancelled task has no result.
            // dependencyStatus then keeps its initial UnavailableOther.
            if (task.IsFaulted() || task.IsCanceled()) {
                Log::Error("Could not resolve Firebase dependencies: {}", task.ExceptionText());
                // Raised even though nothing was loaded, so that features waiting for the event go
                // on; with isFirebaseReady_ still false they get the built-in texts.
                live->RaiseRemoteConfigLoaded();
                return;
            }
            live->dependencyStatus = task.Result();
            if (live->dependencyStatus != DependencyStatus::Available) {
                Log::Error("Could not resolve all Firebase dependencies: {}",
                           CloudApp::StatusName(live->dependencyStatus));
                live->RaiseRemoteConfigLoaded();
                return;
            }
            // Set before the initialisation and the event, so an OnFirebaseReady listener can
            // already read remote values and log events, and finds the auth, user and storage
            // members filled in.
            live->isFirebaseReady_ = true;
            live->InitializeFirebase();
            live->OnFirebaseReady.Invoke();
        });
}

void FirebaseServiceController::InitializeFirebase() {
    // Placeholders no feature reads; nothing waits for them.
    CloudRemoteConfig::DefaultInstance().SetDefaultsAsync(
        {{"config_test_string", "default local string"},
         {"config_test_int", "1"},
         {"config_test_float", "1"},
         {"config_test_bool", "false"}});
    Log::Info("Remote config ready!");
    FetchDataAsync();
    // These pointers refer to the client's default instances and are not owned here. The user and
    // the bucket reference are derived from them, so each must follow its own instance.
    firebaseAuth = &CloudAuth::DefaultInstance();
    firebaseUser = firebaseAuth->CurrentUser();
    storage = &CloudStorage::DefaultInstance();
    storageReference = storage->GetReferenceFromUrl(CloudApp::Settings().storageBucket);
}

void FirebaseServiceController::FetchDataAsync() {
    Log::Info("Fetching data...");
    Ref<FirebaseServiceController> self(this);
    CloudRemoteConfig::DefaultInstance()
        .FetchAsync(std::chrono::seconds(0))
        .ContinueWithOnMainThread([self](const CloudVoidTask& task) {
            if (FirebaseServiceController* live = self.Get()) live->FetchComplete(task);
        });
}

// The task's outcome is only logged. What happens next depends on the status recorded in the
// config's Info, and every status handled ends in RaiseRemoteConfigLoaded, either directly or
// after the activation.
void FirebaseServiceController::FetchComplete(const CloudVoidTask& fetchTask) {
    if (fetchTask.IsCanceled())
        Log::Info("Fetch canceled.");
    else if (fetchTask.IsFaulted())
        Log::Info("Fetch encountered an error.");
    else
        Log::Info("Fetch completed successfully!");

    CloudRemoteConfig& config = CloudRemoteConfig::DefaultInstance();
    const ConfigInfo& info = config.Info();
    switch (info.LastFetchStatus) {
        case FetchStatus::Success: {
            // The listeners read the active values, so the event waits for the activation
            // (one frame) rather than racing it.
            std::string fetchTime = UtcText(info.FetchTime);
            // fetchTime is captured as a finished string, so the continuation does not depend on
            // the info reference still describing this fetch.
            Ref<FirebaseServiceController> self(this);
            config.ActivateAsync().ContinueWithOnMainThread(
                [self, fetchTime](const CloudTask<bool>& activation) {
                    if (activation.IsFaulted() || activation.IsCanceled())
                        Log::Error("Activating the fetched values failed: {}",
                                   activation.ExceptionText());
                    else
                        Log::Info("Remote data loaded and ready (last fetch time {}).", fetchTime);
                    // Runs after a failed activation too: listeners must not wait forever for
                    // values that will not come.
                    if (FirebaseServiceController* live = self.Get())
                        live->RaiseRemoteConfigLoaded();
                });
            // Returns instead of breaking, because the raise below the switch would otherwise fire
            // before the activation has finished.
            return;
        }
        case FetchStatus::Failure:
            if (info.LastFetchFailureReason == FetchFailureReason::Throttled)
                Log::Info("Fetch throttled until {}", UtcText(info.ThrottledEndTime));
            else
                Log::Info("Fetch failed for unknown reason");
            break;
        case FetchStatus::Pending:
            Log::Info("Latest Fetch call still pending.");
            break;
    }
    RaiseRemoteConfigLoaded();
}

// The flag is set before Invoke, so a listener that leads back here returns at once instead of
// raising the event again. It also lets later code ask RemoteConfigLoaded() whether the event has
// already passed.
void FirebaseServiceController::RaiseRemoteConfigLoaded() {
    if (remoteConfigLoaded_) return;
    remoteConfigLoaded_ = true;
    onFireBaseRemoteConfigLoad.Invoke();
}

std::string FirebaseServiceController::GetRemoteOrResourceText(
    const std::string& key, const std::optional<std::string>& resourceName) const {
    if (isFirebaseReady_) {
        std::string remote = CloudRemoteConfig::DefaultInstance().GetValue(key).StringValue;
        // An empty remote value counts as absent, so a text cannot be blanked from the remote
        // side; the built-in one takes its place.
        if (!remote.empty()) return remote;
    }
    // The fallback name is the key unless the caller gave another. For "events_data" without a
    // resourceName, the built-in text looked up is "events_data" as well.
    return RemoteText::BuiltIn(resourceName ? *resourceName : key);
}

// Only the word itself switches a feature on: " TRUE " is trimmed and lowered to "true" and gives
// true, while "1" or "yes" gives false.
bool FirebaseServiceController::GetRemoteBool(const std::string& key) const {
    if (!isFirebaseReady_) return false;
    std::string value =
        Lower(Trimmed(CloudRemoteConfig::DefaultInstance().GetValue(key).StringValue));
    return value == "true";
}

// Timeline 2 and age 3 give "timeline_2_age_3_enemy_wave_data". The same string names the remote
// value and the built-in text, so a change of format must be made in both places.
std::string FirebaseServiceController::EnemyWaveKey(int timeline, int age) {
    return "timeline_" + std::to_string(timeline) + "_age_" + std::to_string(age) +
           "_enemy_wave_data";
}
// Dungeon 4 and chapter 1 give "dungeon_4_chapter_1_enemy_wave_data", which again serves as both
// remote key and built-in name.
std::string FirebaseServiceController::DungeonEnemyWaveKey(int dungeonId, int chapter) {
    return "dungeon_" + std::to_string(dungeonId) + "_chapter_" + std::to_string(chapter) +
           "_enemy_wave_data";
}

std::string FirebaseServiceController::GetAppUpdateInfor() const {
    return GetRemoteOrResourceText("app_update_infor");
}
std::string FirebaseServiceController::GetPlayProgressUnlockConditionData() const {
    return GetRemoteOrResourceText("play_progress_unlock_condition_data");
}
std::string FirebaseServiceController::GetBattleEnemyWaveData(int timeline, int age) const {
    return GetRemoteOrResourceText(EnemyWaveKey(timeline, age));
}
std::string FirebaseServiceController::GetDungeonEnemyWaveData(int dungeonId, int chapter) const {
    return GetRemoteOrResourceText(DungeonEnemyWaveKey(dungeonId, chapter));
}
// Returns the configured text stored under this key; nothing is read from the device itself.
std::string FirebaseServiceController::GetDeviceId() const {
    return GetRemoteOrResourceText("deviceid_data");
}
std::string FirebaseServiceController::GetMailboxData() const {
    return GetRemoteOrResourceText("mail_box_and_gift_code_data");
}
std::string FirebaseServiceController::GetInterstitialInfoData() const {
    return GetRemoteOrResourceText("interstitial_info");
}
std::string FirebaseServiceController::GetEventsUnlockConditionData() const {
    return GetRemoteOrResourceText("events_unlock_condition_data");
}
std::string FirebaseServiceController::GetMilestoneEventUnlockConditionData() const {
    return GetRemoteOrResourceText("milestone_event_unlock_condition_data");
}
bool FirebaseServiceController::IsOnlineChatEnabled() const {
    return GetRemoteBool("enable_online_chat_btn");
}
bool FirebaseServiceController::UseDiscountNoAdsPack() const {
    return GetRemoteBool("use_discount_no_ads_pack");
}
bool FirebaseServiceController::UseOldAdRewardUnitId() const {
    return GetRemoteBool("use_old_ad_reward_unit_id");
}
std::string FirebaseServiceController::GetBattleSupportCardSelectionData(int timeline,
                                                                         int age) const {
    return GetRemoteOrResourceText("timeline_" + std::to_string(timeline) + "_age_" +
                                   std::to_string(age) + "_support_card_selection_data");
}
std::string FirebaseServiceController::GetSurvivalEventWaveData() const {
    return GetRemoteOrResourceText("survival_event_enemy_waves_data");
}
std::string FirebaseServiceController::GetEventsData() const {
    return GetRemoteOrResourceText("events_data");
}

// Reads 0 when no count has been stored yet. The key must match the one in SetNumberOfSignedIn, or
// the count is lost.
int64_t FirebaseServiceController::NumberOfSignedIn() const {
    return StoredValues::GetInt64("Number_Of_Signed_In", 0);
}
void FirebaseServiceController::SetNumberOfSignedIn(int64_t value) {
    StoredValues::SetInt64("Number_Of_Signed_In", value);
}

// ---- Cloud analytics: dropped, not queued, while the backend is not ready ----

void FirebaseServiceController::LogLevelStart(int timeline, int battleId) {
    if (!isFirebaseReady_) return;
    Send(CloudAnalytics::kEventLevelStart,
         {{CloudAnalytics::kParameterLevelName, LevelName(timeline, battleId)}});
}

void FirebaseServiceController::LogLevelStatus(int timeline, int battleId, LevelLogStatus status) {
    if (!isFirebaseReady_) return;
    // Indexed by the enum's value, so the order must follow LevelLogStatus; a new status needs its
    // name added at the same position. Win at timeline 2, battle 5 sends level name "2_5" and a
    // parameter called "Win" with value 1.
    static const char* names[] = {"Start", "Win", "Lose", "Quit"};
    Send("track_level", {{CloudAnalytics::kParameterLevelName, LevelName(timeline, battleId)},
                         {names[static_cast<int>(status)], int64_t{1}}});
}

// Nothing here checks that the win is the first; that is up to the caller.
void FirebaseServiceController::LogFirstWinLevel(int timeline, int battleId, int playCount) {
    if (!isFirebaseReady_) return;
    Send("first_win", {{CloudAnalytics::kParameterLevelName, LevelName(timeline, battleId)},
                       {"numValue", int64_t{playCount}}});
}

void FirebaseServiceController::LogLevelEnd(int timeline, int battleId) {
    if (!isFirebaseReady_) return;
    Send(CloudAnalytics::kEventLevelEnd,
         {{CloudAnalytics::kParameterLevelName, LevelName(timeline, battleId)}});
}

void FirebaseServiceController::LogShowAdsReward(const std::string& locationOfAdsReward) {
    if (!isFirebaseReady_) return;
    Send("track_ads_reward", {{"source", locationOfAdsReward}, {"adshow", int64_t{1}}});
}

// Shares its event name with LogShowAdsReward; only the parameter, "adviewed" against "adshow",
// tells a watched ad from a shown one.
void FirebaseServiceController::LogViewedAdsReward(const std::string& locationOfAdsReward) {
    if (!isFirebaseReady_) return;
    Send("track_ads_reward", {{"source", locationOfAdsReward}, {"adviewed", int64_t{1}}});
}

// The quantity is passed on unchanged. Earning and spending differ by event name, not by sign.
void FirebaseServiceController::LogResourcesEarned(ResourceType resourceType, int64_t quantity,
                                                   const std::string& source) {
    if (!isFirebaseReady_) return;
    Send(CloudAnalytics::kEventEarnVirtualCurrency,
         {{CloudAnalytics::kParameterVirtualCurrencyName, ResourceTypeName(resourceType)},
          {CloudAnalytics::kParameterValue, quantity},
          {CloudAnalytics::kParameterItemName, source}});
}

void FirebaseServiceController::LogResourcesSpent(ResourceType resourceType, int64_t quantity,
                                                  const std::string& source) {
    if (!isFirebaseReady_) return;
    Send(CloudAnalytics::kEventSpendVirtualCurrency,
         {{CloudAnalytics::kParameterVirtualCurrencyName, ResourceTypeName(resourceType)},
          {CloudAnalytics::kParameterValue, quantity},
          {CloudAnalytics::kParameterItemName, source}});
}

// Like LogFirstWinLevel, it sends on every call, so the caller must decide what counts as the
// first purchase.
void FirebaseServiceController::LogEventFirstInapp(int timeline, int battleId,
                                                   const std::string& packageId) {
    if (!isFirebaseReady_) return;
    Send("first_inapp", {{CloudAnalytics::kParameterLevelName, LevelName(timeline, battleId)},
                         {"source", packageId}});
}

void FirebaseServiceController::LogInAppPurchase(int timeline, int battleId,
                                                 const std::string& namePackageId) {
    if (!isFirebaseReady_) return;
    Send("track_level", {{CloudAnalytics::kParameterLevelName, LevelName(timeline, battleId)},
                         {"namePackageId", namePackageId}});
}
