/*
 * Drives many SDK calls from one component: login events, keys and two button methods. OnCreated
 * subscribes to static SDK events and OnDestroyed removes the listeners by their stored ids. A
 * login sets off a fixed run of claims and level logs, while Tick maps keys to score, event, claim
 * and timer calls. Answers come back through callbacks, so those that need the component hold a
 * Ref and test it first.
 */
#include "sdk_samples/TovraSample.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Text.h"
#include "sdk/JsonHelper.h"
#include "sdk/TovraAnalytics.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraDuration.h"
#include "sdk/TovraEventProgress.h"
#include "sdk/TovraEventTimeline.h"
#include "sdk/TovraNotificationData.h"
#include "sdk/TovraSettings.h"
#include "sdk/TovraUser.h"

namespace {
const char* kGroup = "A";
const char* kUserType = "2";
const char* kSubGroup = "";

template <class T>
std::string JsonOf(const T& record) {
    // One line of JSON, with invalid UTF-8 replaced instead of raising an exception inside a
    // callback.
    return record.ToJson().dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// Claims now and once more 3 s of game time later, with the same client and logs.
template <class Client>
void ClaimTwice(Behaviour* owner, const std::string& eventId) {
    // Copies eventId, because the second run happens long after the caller's reference has ended.
    auto claim = [eventId] {
        Client::ClaimReward(
            eventId, [] { Log::Info("Claim reward succeeded"); },
            [](int64_t, const std::string&) { Log::Info("Claim reward failed"); });
    };
    claim();
    // The id is part of the name, so the repeats for events "a" and "b" are called "ClaimAgaina"
    // and "ClaimAgainb".
    owner->Invoke("ClaimAgain" + eventId, 3, claim);
}
}  // namespace

void TovraSample::OnCreated() {
    Ref<TovraSample> self(this);
    // The first two handlers reach members through the tested Ref; the maintenance one only logs
    // and needs none.
    login_ = TovraBehaviour::OnLoginSuccess.Add([self] {
        if (self) self->OnLogin();
    });
    apiError_ = TovraBehaviour::OnApiError.Add(
        [self](const std::string&, int64_t, const std::string& message) {
            if (self && self->txtErrorMessage) self->txtErrorMessage->SetText(message);
        });
    maintain_ = TovraBehaviour::OnMaintain.Add(
        [](const std::string& message) { Log::Info("Main tain: {}", message); });
    Log::Info("Platform: {}", "Linux");
}

void TovraSample::OnDestroyed() {
    TovraBehaviour::OnLoginSuccess.Remove(login_);
    TovraBehaviour::OnApiError.Remove(apiError_);
    TovraBehaviour::OnMaintain.Remove(maintain_);
}

// Runs at each login notice. The claims ignore both success and failure, so their outcome does not
// show here. With the built-in settings "sample_gift" is requested twice, once alone and once as
// the first entry of the list.
void TovraSample::OnLogin() {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) return;
    if (txtStatus) txtStatus->SetText("Login Success: " + sdk->GetLoginInfo().deviceId);
    if (auto installed = sdk->GetInstallDate()) Log::Info("installDate: {}", installed->ToString());
    TovraNotificationData::ClaimNotificationData(
        settings.notificationId, [](const auto&) {}, [](int64_t, const std::string&) {});
    TovraNotificationData::ClaimNotificationDatas(
        settings.notificationIds, [](const auto&) {}, [](int64_t, const std::string&) {});
    // Sends start before win for one level, then the same for the next, four logs in all.
    for (const char* level : {"1_1_1", "1_2_1"}) {
        TovraAnalytics::LevelLog(level, LevelTrackingStatus::start, kGroup, kUserType, kSubGroup);
        TovraAnalytics::LevelLog(level, LevelTrackingStatus::win, kGroup, kUserType, kSubGroup);
    }
}

void TovraSample::OnStarted() {
    StartRoutine(ReadSettings());
}

Routine TovraSample::ReadSettings() {
    // Without settings both lookups are skipped, and a banner name that has no unit logs nothing.
    if (auto loaded = TovraSettings::LoadSettings()) {
        if (auto unit = loaded->GetMAXAdUnit("banner1"))
            Log::Info("maxBannerUnit: {}", unit->adUnitId);
        if (auto unit = loaded->GetMAXAdUnit("banner2"))
            Log::Info("maxBannerUnit2: {}", unit->adUnitId);
    }
    // This co_await is what makes the function a coroutine, and so able to return a Routine
    // without a return statement.
    co_await NextFrame();
}

// The keys form one else-if chain, so at most one action runs per frame, the first match from the
// top.
void TovraSample::Tick() {
    if (Input::GetKeyDown(Key::Escape)) {
        // Sends the current score and raises it afterwards: the first press sends 700 and leaves
        // 701 for the next. The score goes up whether or not the request succeeds.
        TovraEventProgress::UpdateScore(settings.rankingEventId, score);
        ++score;
    } else if (Input::GetKeyDown(Key::Backspace)) {
        TovraEventProgress::GetEventData(
            "level7",
            [](const TovraEventProgress::EventData& e) {
                Log::Info("Event Progress {}", JsonOf(e));
            },
            nullptr);
        TovraEventTimeline::GetActiveEventsData(
            20,
            [](const std::vector<TovraEventTimeline::EventData>& events) {
                for (const auto& e : events) {
                    Log::Info("{}", JsonOf(e));
                    // Nested in the answer because it needs the ids found there: three active
                    // events lead to three score updates, each logging its own leaderboard. These
                    // callbacks capture nothing, so they do not depend on the component still
                    // being there.
                    TovraEventTimeline::UpdateScoreAndGetLeaderBoard(
                        e.id, 250,
                        [](const std::vector<RankingUserData>& players) {
                            Log::Info("{}", JsonHelper::ArrayToJsonString(players));
                        },
                        nullptr);
                }
            },
            nullptr);
    } else if (Input::GetKeyDown(Key::Return)) {
        ClaimFinished();
    } else if (Input::GetKeyDown(Key::S)) {
        // The key must match the one passed to StopWatch below.
        DurationWatcher::StartWatch("map_1");
    } else if (Input::GetKeyDown(Key::E)) {
        Log::Info("Duration: {}", DurationWatcher::StopWatch("map_1"));
    }
}

// Fetches the finished events of both kinds and claims each through the client that listed it,
// since the template argument picks whose ClaimReward is called. Two progress events and one
// timeline event make three claims at once and three more 3 s later.
void TovraSample::ClaimFinished() {
    Ref<TovraSample> self(this);
    TovraEventProgress::GetFinishEvents(
        [self](const std::vector<RankingEventFinishedData>& events) {
            for (const auto& e : events) {
                Log::Info("{}", JsonOf(e));
                // Tested for each event because the Ref supplies the owner that schedules the
                // repeat; without it the event is still logged but not claimed.
                if (self) ClaimTwice<TovraEventProgress>(self.Get(), e.id);
            }
        },
        nullptr);
    TovraEventTimeline::GetFinishEvents(
        [self](const std::vector<RankingEventFinishedData>& events) {
            for (const auto& e : events) {
                Log::Info("{}", JsonOf(e));
                if (self) ClaimTwice<TovraEventTimeline>(self.Get(), e.id);
            }
        },
        nullptr);
}

// Sends a fixed set of analytics samples: six resource rows, one ad impression, then a show, a
// click and a view of a rewarded ad. Nothing is remembered between calls, so another press sends
// the whole set again.
void TovraSample::SendEvent() {
    struct Row {
        const char* level;
        FlowType flow;
        const char* currency;
        const char* detail;
        int64_t amount;
    } rows[] = {
        {"1_1_1", FlowType::spend, "gem", "buy_item_t_01", 5},
        {"1_2_1", FlowType::earn, "gem", "ads_relax", 5},
        {"1_3_1", FlowType::spend, "energy", "r_04", 6},
        {"1_4_1", FlowType::earn, "energy", "r_46", 50},
        {"1_5_1", FlowType::spend, "coin", "decoration_d_03", 200},
        {"1_6_1", FlowType::earn, "coin", "b_2", 20},
    };
    // The rows hold only what differs; the place "map_1" and the group and user values are the
    // same for all.
    for (const Row& r : rows)
        TovraAnalytics::ResourceLog(r.level, r.flow, r.currency, "map_1", r.detail, r.amount,
                                    kGroup, kUserType, kSubGroup);
    Log::Info("Write AdsLog");
    TovraAnalytics::AdImpressionLog("1_1_1", AdPlatform::Ironsource, "facebook", "rewarded_video",
                                    0.018829, kGroup, kUserType, kSubGroup);
    TovraAnalytics::AdsLog("1_1_1", AdType::videoReward, "pearl_gem", kGroup, kUserType,
                           AdActionType::show, kSubGroup);
    TovraAnalytics::AdsLog("1_2_1", AdType::videoReward, "pearl_gem", kGroup, kUserType,
                           AdActionType::click, kSubGroup);
    TovraAnalytics::AdsLog("1_3_1", AdType::videoReward, "pearl_gem", kGroup, kUserType,
                           AdActionType::view, kSubGroup);
}

Routine TovraSample::IEDelay() {
    co_await WaitForSeconds(1);
    TovraUser::SetUserProperties(std::vector<Property>{{PropertyPreset::receiveData, ""}});
}

void TovraSample::CheckJsonWriter() {
    try {
        AppInfo info;
        info.adjustInfo = AdjustInfo("app-token-placeholder", "production", "");
        // Unlike JsonOf, a plain dump() is strict and throws on invalid UTF-8. The catch below
        // turns that, or another standard exception from building the record, into a status text,
        // so the button's click handler does not throw it on.
        std::string text = info.ToJson().dump();
        if (txtJsonWriterStatus)
            txtJsonWriterStatus->SetText(text.empty() ? "Parser fail" : "Parser success");
    } catch (const std::exception& e) {
        Log::Error("CheckJsonWriter fail: {}", e.what());
        Log::Error("CheckJsonWriter fail: {}", e.what());
        if (txtJsonWriterStatus) txtJsonWriterStatus->SetText("Parser fail exception");
    }
}
