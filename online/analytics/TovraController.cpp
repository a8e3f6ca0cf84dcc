// The facade: the SDK start and the game's level, dungeon and currency events.
#include "online/analytics/TovraController.h"

#include "core/data/DataController.h"
#include "engine/core/Object.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "online/firebase/FirebaseServiceController.h"
#include "online/max/MAXImpressionTracking.h"
#include "platform/attribution/Attribution.h"
#include "platform/cloud/CloudAnalytics.h"
#include "progression/items/Resource.h"
#include "sdk/TovraAnalytics.h"
#include "sdk/TovraCore.h"

namespace {
// Joins two numbers, so 1 and 5 give "1_5". Timeline and battle, timeline and age, and dungeon and
// chapter all take this form, so the text alone does not tell which pair it holds.
std::string LevelName(int first, int second) {
    return std::to_string(first) + "_" + std::to_string(second);
}
}  // namespace

void TovraController::Init() {
    TovraCore* sdk = TovraCore::Instance();
    // The callback holds references that can turn null instead of raw pointers, because the reply
    // may come after either object is gone. Without the core nothing is started.
    Ref<TovraCore> core(sdk);
    Ref<TovraController> self(this);
    // The configuration reply is not read here: the SDK applies it itself, and its default
    // answer (offline, or any failure) still lands in this callback, so the login always
    // starts.
    sdk->GetConfig([core, self](const ConfigResponse&) {
        TovraCore* live = core.Get();
        if (!live) return;
        // A device on the remote test-device list runs in the SDK's test environment.
        DataController* data = DataController::Instance();
        // The environment is set before Init, so the SDK starts in the right one. Without a
        // DataController the device counts as an ordinary one and gets Production.
        live->SetEnvironment(data && data->IsTestUser() ? Environment::Development
                                                        : Environment::Production);
        live->Init();
        // The SDK start does not depend on this controller: if it is gone by now, only the flag is
        // skipped.
        if (TovraController* controller = self.Get()) controller->sdkStarted_ = true;
    });
}

// A single purchase is enough for "i"; a count of 0 or a missing DataController gives "f".
std::string TovraController::UseType() const {
    DataController* data = DataController::Instance();
    return data && data->NumberOfIAP() > 0 ? "i" : "f";
}

// The second number is the age, not the battle that LevelLog uses: timeline 2 and age 3 give
// "2_3". Without a DataController the result is "0_0", the same text as for timeline 0, age 0.
std::string TovraController::CurrentLevel() const {
    DataController* data = DataController::Instance();
    if (!data) return LevelName(0, 0);
    return LevelName(data->CurrentTimeline(), data->CurrentAge());
}

// The pair comes from the caller and not from the stored progress, so the log does not depend on
// whether that progress has already moved on.
void TovraController::LevelLog(int timeline, int battleId, LevelTrackingStatus status) {
    TovraAnalytics::LevelLog(LevelName(timeline, battleId), status, "", UseType(), "");
}

// Sends two positions: dungeon and chapter as the mini-game's level, such as "3_2" for dungeon 3
// and chapter 2, and the player's place in the main game from CurrentLevel.
void TovraController::DungeonLevelLog(int dungeonId, int chapter, LevelTrackingStatus status) {
    TovraAnalytics::LevelLogForMiniGame("Dungeon", LevelName(dungeonId, chapter), status, "",
                                        UseType(), "", CurrentLevel());
}

void TovraController::LogResourcesEarned(ResourceType type, int64_t amount,
                                         const std::string& sourceDetail) {
    TovraAnalytics::ResourceLog(CurrentLevel(), FlowType::earn, ResourceTypeName(type), "",
                                sourceDetail, amount, "", UseType(), "");
}

// Differs from the earned log only in the flow type. That is what marks the direction; the amount
// is passed on as given, with no sign added.
void TovraController::LogResourcesSpent(ResourceType type, int64_t amount,
                                        const std::string& sourceDetail) {
    TovraAnalytics::ResourceLog(CurrentLevel(), FlowType::spend, ResourceTypeName(type), "",
                                sourceDetail, amount, "", UseType(), "");
}

// AdsController calls this for the show and the view, MaxAdsController for the click. Both leave
// it out when the placement is empty, as adWhere is not checked here.
void TovraController::AdsLogReward(AdActionType adActionType, const std::string& adWhere) {
    TovraAnalytics::AdsLog(CurrentLevel(), AdType::videoReward, adWhere, "", UseType(),
                           adActionType, "");
}

void TovraController::AdsLogInterstitial(AdActionType adActionType, const std::string& adWhere) {
    TovraAnalytics::AdsLog(CurrentLevel(), AdType::interstitial, adWhere, "", UseType(),
                           adActionType, "");
}

void TovraController::AdImpressionLog(const AdInfo* impressionData) {
    // The getters capture this reference instead of the bare pointer, so one called after the
    // controller is gone returns empty text.
    Ref<TovraController> self(this);
    auto level = [self] { return self ? self->CurrentLevel() : std::string(); };
    auto user = [self] { return self ? self->UseType() : std::string(); };
    auto empty = [] { return std::string(); };
    MAXImpressionTracking::LogImpression(impressionData, level, empty, empty, user);
}

// The start, completion and failure of a purchase all send this one event and differ only in the
// status, which goes out as text.
void TovraController::LogIAP(const std::string& orderId, const std::string& productName,
                             int status) {
    TovraAnalytics::LogEvent("iap_progress",
                             {Parameter("orderId", orderId), Parameter("productName", productName),
                              Parameter("status", std::to_string(status))});
}

// The fixed status -1 is all that marks a start, since the event name and the parameters are the
// same for each step.
void TovraController::LogStartIAP(const std::string& orderId, const std::string& productName) {
    LogIAP(orderId, productName, -1);
}

void TovraController::LogCompleteIAP(const std::string& orderId, const std::string& productName) {
    LogIAP(orderId, productName, 8);
}

void TovraController::LogFailIAP(const std::string& orderId, const std::string& productName,
                                 int status) {
    LogIAP(orderId, productName, status);
}

void TovraController::SetProperty(const std::string& name, const std::string& property) {
    FirebaseServiceController* firebase = FirebaseServiceController::Instance();
    // A property set before Firebase is ready is dropped, not queued, so a caller that needs it
    // has to set it again later.
    if (!firebase || !firebase->IsFirebaseReady()) return;
    CloudAnalytics::DefaultInstance().SetUserProperty(name, property);
}

// Events are named in the code and their tokens looked up in the attribution settings; AdjustLog
// deals with an empty result.
std::string TovraController::Token(const std::string& name) {
    return Attribution::Settings().EventToken(name);
}

void TovraController::AdjustLog(const std::string& eventToken) {
    if (eventToken.empty()) {
        Log::Warning("TovraController: an attribution event has no token in the settings");
        return;
    }
    Attribution::TrackEvent(AttributionEvent(eventToken));
}

void TovraController::AdjustLogOnce(int timeline, int battleId, int wantTimeline, int wantBattle,
                                    const char* flag, const char* tokenName) {
    // The level is compared first, so other levels leave the flag alone. For
    // AdjustLogStartLevel_0_6, a call with 0 and 5 returns here; the first with 0 and 6 sets the
    // flag and goes on to the send; a second with 0 and 6 stops at the flag.
    if (timeline != wantTimeline || battleId != wantBattle) return;
    if (KeyValueStore::GetInt(flag, 0) != 0) return;
    // Set first: a send that fails is not repeated.
    KeyValueStore::SetInt(flag, 1);
    AdjustLog(Token(tokenName));
}

// This and the next three methods only fix the level, the flag and the token name. The flag is a
// stored key: renaming it would let the event go out again on installs that have already sent it.
void TovraController::AdjustLogStartLevel_0_0(int timeline, int battleId) {
    AdjustLogOnce(timeline, battleId, 0, 0, "Start_Level_0_0", "StartLevel_0_0");
}

void TovraController::AdjustLogWinLevel_0_1(int timeline, int battleId) {
    AdjustLogOnce(timeline, battleId, 0, 1, "Win_Level_0_1", "WinLevel_0_1");
}

void TovraController::AdjustLogStartLevel_0_6(int timeline, int battleId) {
    AdjustLogOnce(timeline, battleId, 0, 6, "Start_Level_0_6", "StartLevel_0_6");
}

void TovraController::AdjustLogStartLevel_1_5(int timeline, int battleId) {
    AdjustLogOnce(timeline, battleId, 1, 5, "Start_Level_1_5", "StartLevel_1_5");
}

// Compares for equality so that a milestone is one event: AdsController reports the count after
// each closed ad, one higher each time, so 4, 5, 6 sends only at 5.
void TovraController::AdjustLogNumberRewardedAdsShowed(int count) {
    if (count == 5) AdjustLog(Token("RewardedAdsShowed_5"));
    if (count == 10) AdjustLog(Token("RewardedAdsShowed_10"));
}

// Keeps no flag of its own: each call sends the event, so the caller decides which purchase is the
// first.
void TovraController::AdjustLogFirstIAP() {
    AdjustLog(Token("FirstIAP"));
}

// Only packs 2 and 3 have an event; any other id sends nothing and logs no warning.
void TovraController::AdjustLogPurchaseGemPack(int packId) {
    if (packId == 2) AdjustLog(Token("PurchaseGemPack_2"));
    if (packId == 3) AdjustLog(Token("PurchaseGemPack_3"));
}

void TovraController::AdjustLogPurchaseNoAdsPack() {
    AdjustLog(Token("PurchaseNoAdsPack"));
}

void TovraController::AdjustLogPurchaseX2SpeedPack() {
    AdjustLog(Token("PurchaseX2SpeedPack"));
}
