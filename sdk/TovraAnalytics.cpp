// The builders, the event frame and the session-time report.
#include "sdk/TovraAnalytics.h"

#include <openssl/rand.h>

#include <cmath>
#include <map>

#include "engine/log/Log.h"
#include "sdk/DomainHelper.h"
#include "sdk/LogUtil.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraDuration.h"

namespace {

// True for empty text as well as for whitespace alone, since the search finds no other character
// in either case.
bool Blank(const std::string& text) {
    return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos;
}

// 16 bytes from the cryptographic source as 32 lower-case hexadecimal digits.
std::string NewEventId() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof(bytes)) != 1) {
        // Without randomness an id could repeat and a real event be refused as a copy.
        return "";
    }
    static const char* hex = "0123456789abcdef";
    std::string id;
    id.reserve(32);
    // The high half of each byte comes first: 0xA7 gives 'a' and then '7'. Two digits per byte
    // make the 32 reserved above.
    for (unsigned char b : bytes) {
        id += hex[b >> 4];
        id += hex[b & 0xF];
    }
    return id;
}

}  // namespace

std::string TovraAnalytics::GetTovraSDKVersion() {
    return TovraBehaviour::GetTovraSDKVersion();
}

// The {0} and {1} marks are searched for literally by SessionTimeLog, so both must remain in this
// path.
std::string TovraAnalytics::LogSessionTimeUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainSessionTime,
                                   "/api/analytic/log/sessiontime?duration={0}"
                                   "&isFirstSessionTime={1}");
}

// Builds the event in a fixed order: SDK version, the caller's parameters, time, id. A blank event
// name drops the whole event, with an error in the log.
void TovraAnalytics::LogEvent(const std::string& eventName,
                              const std::vector<Parameter>& parameters) {
    if (Blank(eventName)) {
        LogUtil::LogError("eventName is null or empty!!");
        return;
    }
    EventItem item(eventName);
    item.AddParameter(Parameter("sdkVersion", GetTovraSDKVersion()));
    for (const Parameter& p : parameters) {
        // A parameter without a name is logged and skipped; the rest of the event still goes out.
        if (!p.name || p.name->empty()) {
            LogUtil::LogError("Parameter name is null or empty!!");
            continue;
        }
        item.AddParameter(p);
    }
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    // Without an SDK instance the device's own clock is used, so events logged that early still
    // carry a time.
    DateTime time = sdk ? sdk->GetServerUtcTime() : DateTime::UtcNow();
    item.AddParameter(Parameter("utcTime", time.Ticks()));
    std::string id = NewEventId();
    // If no id could be made, the event is queued without one rather than lost.
    if (!id.empty()) item.AddParameter(Parameter("eventId", id));
    TovraBehaviour::AddLogRequestToQueue(std::move(item));
}

// Subscribers are told before the event is queued. The measuring overload ends in this one, so
// they hear of each call once, whichever overload was used.
void TovraAnalytics::LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus,
                              int32_t duration, const std::string& group,
                              const std::string& userType, const std::string& subGroup) {
    OnMainLevelLog.Invoke(currentLevel, levelStatus);
    LogEvent("level_log", {{"currentLevel", currentLevel},
                           {"levelStatus", EnumName(levelStatus)},
                           {"duration", duration},
                           {"group", group},
                           {"subGroup", subGroup},
                           {"userType", userType}});
}

// Takes the duration from TovraLevelDuration, keyed by the level name, so the start and the end of
// a level must pass the same currentLevel.
void TovraAnalytics::LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus,
                              const std::string& group, const std::string& userType,
                              const std::string& subGroup) {
    int32_t duration = 0;
    // A start sets the timer and leaves the duration at 0. Any other status goes through EndLevel,
    // whether the level was won, lost or left.
    if (levelStatus == LevelTrackingStatus::start)
        TovraLevelDuration::StartLevel(currentLevel);
    else
        duration = TovraLevelDuration::EndLevel(currentLevel);
    LevelLog(currentLevel, levelStatus, duration, group, userType, subGroup);
}

// Same pattern as LevelLog, with its own subscribers and event name. mainLevel goes into the event
// but is not passed to the subscribers.
void TovraAnalytics::LevelLogForMiniGame(const std::string& miniGameName,
                                         const std::string& levelName,
                                         LevelTrackingStatus levelStatus, int32_t duration,
                                         const std::string& group, const std::string& userType,
                                         const std::string& subGroup,
                                         const std::string& mainLevel) {
    OnMiniGameLevelLog.Invoke(miniGameName, levelName, levelStatus);
    LogEvent("level_log_for_mini_game", {{"gameName", miniGameName},
                                         {"mainLevel", mainLevel},
                                         {"levelName", levelName},
                                         {"levelStatus", EnumName(levelStatus)},
                                         {"duration", duration},
                                         {"group", group},
                                         {"subGroup", subGroup},
                                         {"userType", userType}});
}

// The timer is kept per pair of game and level name, so equally named levels of two mini games are
// measured apart.
void TovraAnalytics::LevelLogForMiniGame(const std::string& miniGameName,
                                         const std::string& levelName,
                                         LevelTrackingStatus levelStatus, const std::string& group,
                                         const std::string& userType, const std::string& subGroup,
                                         const std::string& mainLevel) {
    int32_t duration = 0;
    if (levelStatus == LevelTrackingStatus::start)
        TovraLevelMiniGameDuration::StartLevel(miniGameName, levelName);
    else
        duration = TovraLevelMiniGameDuration::EndLevel(miniGameName, levelName);
    LevelLogForMiniGame(miniGameName, levelName, levelStatus, duration, group, userType, subGroup,
                        mainLevel);
}

// Expects a duration the caller has measured itself and leaves the task timers untouched.
void TovraAnalytics::TaskQuestLog(const std::string& targetLevel, const std::string& taskName,
                                  int32_t taskPriority, TaskQuestStatus status, int32_t duration,
                                  const std::string& group, const std::string& userType,
                                  const std::string& subGroup) {
    if (Blank(taskName)) {
        LogUtil::LogError("taskName is null or empty!!");
        return;
    }
    LogEvent("task_quest_log", {{"targetLevel", targetLevel},
                                {"taskName", taskName},
                                {"taskPriority", taskPriority},
                                {"status", EnumName(status)},
                                {"duration", duration},
                                {"group", group},
                                {"subGroup", subGroup},
                                {"userType", userType}});
}

void TovraAnalytics::TaskQuestLog(const std::string& targetLevel, const std::string& taskName,
                                  int32_t taskPriority, TaskQuestStatus status,
                                  const std::string& group, const std::string& userType,
                                  const std::string& subGroup) {
    // Checked here as well as in the overload called below, so that a refused name does not start,
    // read or remove a timer first.
    if (Blank(taskName)) {
        LogUtil::LogError("taskName is null or empty!!");
        return;
    }
    int32_t duration = 0;
    if (status == TaskQuestStatus::start) {
        TovraTaskQuestDuration::StartTask(taskName);
    } else {
        // The duration is read before the removal, which would take the timer with it. Just "done"
        // removes the task; after any other status it stays, so a later "done" can still be
        // measured from it.
        duration = TovraTaskQuestDuration::GetTaskDuration(taskName);
        if (status == TaskQuestStatus::done) TovraTaskQuestDuration::RemoveTask(taskName);
    }
    TaskQuestLog(targetLevel, taskName, taskPriority, status, duration, group, userType, subGroup);
}

// Notifies subscribers with the level and ad type alone; the platform, source and value appear in
// the event but not in the callback.
void TovraAnalytics::AdImpressionLog(const std::string& targetLevel, const std::string& adPlatform,
                                     const std::string& adSource, const std::string& adType,
                                     double value, const std::string& group,
                                     const std::string& userType, const std::string& subGroup) {
    OnAdimpressionLog.Invoke(targetLevel, adType);
    LogEvent("ad_impression_log", {{"targetLevel", targetLevel},
                                   {"adPlatform", adPlatform},
                                   {"adSource", adSource},
                                   {"adType", adType},
                                   {"value", value},
                                   {"group", group},
                                   {"subGroup", subGroup},
                                   {"userType", userType}});
}

// Turns the platform into its name and hands over to the text overload, so subscribers are
// notified there and not a second time here.
void TovraAnalytics::AdImpressionLog(const std::string& targetLevel, AdPlatform adPlatform,
                                     const std::string& adSource, const std::string& adType,
                                     double value, const std::string& group,
                                     const std::string& userType, const std::string& subGroup) {
    AdImpressionLog(targetLevel, EnumName(adPlatform), adSource, adType, value, group, userType,
                    subGroup);
}

// The enum's number is sent, not its name, so renumbering AdType would change the meaning of
// reported data. The integer overload also accepts values that have no enumerator.
void TovraAnalytics::AdsLog(const std::string& targetLevel, AdType adType,
                            const std::string& adWhere, const std::string& group,
                            const std::string& userType, AdActionType actionType,
                            const std::string& subGroup) {
    AdsLog(targetLevel, static_cast<int32_t>(adType), adWhere, group, userType, actionType,
           subGroup);
}

void TovraAnalytics::AdsLog(const std::string& targetLevel, int32_t adType,
                            const std::string& adWhere, const std::string& group,
                            const std::string& userType, AdActionType actionType,
                            const std::string& subGroup) {
    LogEvent("ads_log", {{"targetLevel", targetLevel},
                         {"adType", adType},
                         {"adWhere", adWhere},
                         {"group", group},
                         {"subGroup", subGroup},
                         {"userType", userType},
                         {"actionType", static_cast<int32_t>(actionType)}});
}

// flowType travels as a number too, which ties reports to the numbering of FlowType. The amount is
// 64-bit and is passed on without a check of its sign.
void TovraAnalytics::ResourceLog(const std::string& targetLevel, FlowType flowType,
                                 const std::string& currency, const std::string& source,
                                 const std::string& sourceDetail, int64_t amount,
                                 const std::string& group, const std::string& userType,
                                 const std::string& subGroup) {
    LogEvent("resource_log", {{"targetLevel", targetLevel},
                              {"flowType", static_cast<int32_t>(flowType)},
                              {"currency", currency},
                              {"source", source},
                              {"sourceDetail", sourceDetail},
                              {"amount", amount},
                              {"group", group},
                              {"subGroup", subGroup},
                              {"userType", userType}});
}

// Adds up counters that share a name. For coin 5, gem 2, coin 3 the event carries coin 8 and then
// gem 2. An empty list still sends the event, with its five fixed parameters.
void TovraAnalytics::CounterLog(const std::vector<CounterItem>& counters,
                                const std::string& counterType, const std::string& group,
                                const std::string& subGroup, const std::string& userType,
                                const std::string& mainLevel) {
    // The map sorts by name, so the order of first occurrence needs a list of its own.
    std::vector<std::string> order;
    std::map<std::string, int64_t> sums;
    for (const CounterItem& counter : counters) {
        // emplace leaves an existing entry alone and returns it, so a repeated name reaches the
        // addition below instead of overwriting the sum.
        auto [it, added] = sums.emplace(counter.paramterName, counter.value);
        if (added)
            order.push_back(counter.paramterName);
        else
            it->second += counter.value;
    }
    std::vector<Parameter> parameters = {{"counterType", counterType},
                                         {"group", group},
                                         {"subGroup", subGroup},
                                         {"userType", userType},
                                         {"mainLevel", mainLevel}};
    // Counters follow the fixed parameters. One with an empty name is dropped later by LogEvent,
    // which logs an error for it.
    for (const std::string& name : order) parameters.emplace_back(name, sums[name]);
    LogEvent("counter_log", parameters);
}

void TovraAnalytics::TimePlayRealTimeLog(float timePlay) {
    // Cuts towards zero: 59.9 is reported as 59, while 0.8 becomes 0 and sends nothing. A negative
    // time is dropped by the same test.
    auto seconds = static_cast<int64_t>(std::trunc(timePlay));
    if (seconds <= 0) return;
    Log::Info("TimePlayRealTimeLog: {}", timePlay);
    LogEvent("time_play_realtime_log", {{"duration", seconds}});
}

// Both arguments must be non-empty, but whitespace alone passes here, unlike for event names. The
// content is sent as given, without being parsed as JSON.
void TovraAnalytics::LogUserData(const std::string& label, const std::string& jsonContent) {
    if (label.empty()) {
        LogUtil::LogError("the label is Null or Empty");
        return;
    }
    if (jsonContent.empty()) {
        LogUtil::LogError("the jsonContent is Null or Empty");
        return;
    }
    LogEvent("user_data_log", {{"label", label}, {"content", jsonContent}});
}

// Goes straight to StartRequest instead of through LogEvent, so it has no event id, SDK version or
// time parameter. Nothing is sent for less than one second or without an SDK instance.
void TovraAnalytics::SessionTimeLog(bool isNewUser) {
    int32_t duration = TovraSessionTime::GetDuration();
    if (duration < 1) return;
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) return;
    // Peeking leaves the mark as it is. If the request fails, the next report therefore still
    // counts as the first.
    bool first = TovraSessionTime::PeekFirstSessionTime();
    std::string url = LogSessionTimeUrl();
    // Each mark is three characters long, hence the 3. With 125 seconds and the first report of a
    // new user, the query reads duration=125&isFirstSessionTime=True.
    url.replace(url.find("{0}"), 3, std::to_string(duration));
    // Both conditions are needed for "True". For a user who is not new, the first successful
    // report says "False" and still sets the mark.
    url.replace(url.find("{1}"), 3, isNewUser && first ? "True" : "False");
    sdk->StartRequest<std::string>(
        RequestInfo(url, "GET"),
        [first](const std::string&) {
            if (first) TovraSessionTime::MarkFirstSessionTimeReported();
        },
        nullptr, true);
}

// Clears the subscribers of the three static actions, which would otherwise carry over from one
// test to the next. Level and task timers and queued events are not touched.
void TovraAnalytics::ResetForTests() {
    OnMainLevelLog.Clear();
    OnAdimpressionLog.Clear();
    OnMiniGameLevelLog.Clear();
}

// Common end of the callbacks below. It sends platform and ad type as names, whereas "ads_log"
// sends the ad type as a number, so the two events cannot be matched on that field directly.
void TovraAdTracking::Track(AdPlatform adPlatform, AdType adType, const std::string& adUnitId,
                            const char* type) {
    // Building the parameters sits inside the try as well, so an exception from a name conversion
    // or an allocation is caught along with one from LogEvent.
    try {
        TovraAnalytics::LogEvent("ads_tracking", {{"adPlatform", EnumName(adPlatform)},
                                                  {"adType", EnumName(adType)},
                                                  {"adUnitId", adUnitId},
                                                  {"type", type}});
    } catch (const std::exception&) {
        // Ad callbacks must never fail because of their report.
    }
}

// The last argument is the one thing that tells these callbacks apart in the reported data, so
// changing such a word splits the series.
void TovraAdTracking::LoadAd(AdPlatform p, AdType t, const std::string& id) {
    Track(p, t, id, "load");
}
void TovraAdTracking::OnAdLoaded(AdPlatform p, AdType t, const std::string& id) {
    Track(p, t, id, "load_success");
}
void TovraAdTracking::OnAdLoadFailed(AdPlatform p, AdType t, const std::string& id) {
    Track(p, t, id, "load_failed");
}
void TovraAdTracking::OnAdShowSuccess(AdPlatform p, AdType t, const std::string& id) {
    Track(p, t, id, "show_success");
}
void TovraAdTracking::OnAdShowFailed(AdPlatform p, AdType t, const std::string& id) {
    Track(p, t, id, "show_failed");
}
void TovraAdTracking::OnAdHidden(AdPlatform p, AdType t, const std::string& id) {
    Track(p, t, id, "hidden");
}
void TovraAdTracking::OnAdClick(AdPlatform p, AdType t, const std::string& id) {
    Track(p, t, id, "click");
}
// Reports just that revenue was paid; the amount belongs to AdImpressionLog, which has a value
// parameter.
void TovraAdTracking::OnAdRevenuePaid(AdPlatform p, AdType t, const std::string& id) {
    Track(p, t, id, "revenue_paid");
}
