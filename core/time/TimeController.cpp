/*
 * Gives the rest of the game its date and sets its time scale. At the start one asynchronous GET
 * goes to the world-time endpoint; until a readable answer arrives, date queries read the device
 * clock. A good answer is stored together with a flag, and later queries build on it. Apart from
 * that, the time scale is worked out from the battle's state and the player's speed option, and
 * the focus handler remembers whether the current pause is its own.
 */
#include "core/time/TimeController.h"

#include <cstdlib>
#include <regex>

#include <nlohmann/json.hpp>

#include "battle/BattleController.h"
#include "core/data/DataController.h"
#include "core/utilities/Utilities.h"
#include "engine/content/Content.h"
#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/settings/RuntimeSettings.h"

// The base class settles first which object is the singleton; a duplicate returns before it reads
// any settings.
void TimeController::OnCreated() {
    SingletonPersistent<TimeController>::OnCreated();
    if (!IsTheInstance()) return;
    _currentDateTime = DateTime::Now();
    const std::string host = WorldTimeHost();
    // An empty host must stay an empty URL: GetRealDateTimeFromAPI takes that as no service, while
    // a bare "/api/ip" would be sent.
    API_URL = host.empty() ? "" : host + kApiPath;
}

void TimeController::OnStarted() {
    GetRealDateTimeFromAPI();
}

void TimeController::OnDestroyed() {
    // The reply of a request still running must not reach a controller that is gone.
    if (requestId_ != 0) HttpClient::Cancel(requestId_);
    requestId_ = 0;
}

// The first source that is present decides, so an empty value from it does not fall through to the
// next. Trailing slashes are cut because kApiPath begins with one: "host/" would give
// "host//api/ip".
std::string TimeController::WorldTimeHost() {
    std::string host;
    if (const char* value = std::getenv(kUrlEnvironment)) {
        host = value;
    } else if (auto services = RuntimeSettings::ServicesUrl()) {
        // The services process answers the world time too.
        host = *services;
    } else if (auto settings = Content::ReadJson(kSettingsFile)) {
        ReadField(*settings, "url", host);
        if (host.empty()) Log::Error("content/{} has no \"url\"", kSettingsFile);
    }
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

// The clock is chosen anew on each call, so a span measured across the arrival of the answer can
// jump either way.
DateTime TimeController::GetDateTimeNow() const {
    if (timeLoaded_) return _currentDateTime.AddSeconds(Time::RealtimeSinceStartup());
    return DateTime::Now();
}

DateTime TimeController::GetDateTimeToday() const {
    return GetDateTimeNow().Date();
}

void TimeController::CalculateTimeScale() {
    const DataController* data = DataController::Instance();
    // Looked up without creating one: outside the main scene there is no battle.
    const BattleController* battle = BattleController::CachedInstance();
    if (!battle) battle = FindObjectOfType<BattleController>();
    // A missing controller or a battle in another status gives 1. The scale comes from the present
    // state, not from a saved value.
    const bool fast =
        data && data->HaveX2Speed() && battle && battle->status == BattleStatus::InProgress;
    Time::SetTimeScale(fast ? kFastTimeScale : kNormalTimeScale);
}

void TimeController::PauseTimeScale() {
    Time::SetTimeScale(kPausedTimeScale);
}

// A repeated pause must return early, or scaleBeforeFocusLoss_ would take the 0 set by the first
// one and the return of focus would leave the game frozen.
void TimeController::OnAppPaused(bool paused) {
    if (paused) {
        if (pausedByFocus_ || Application::RunInBackground()) return;
        pausedByFocus_ = true;
        scaleBeforeFocusLoss_ = Time::TimeScale();
        PauseTimeScale();
        return;
    }
    // A pause of ours ends even when running in the background was allowed meanwhile.
    if (!pausedByFocus_) return;
    pausedByFocus_ = false;
    // A popup that froze the game restores the scale itself when it closes.
    if (scaleBeforeFocusLoss_ == kPausedTimeScale) return;
    // The saved scale only tells frozen from running: a saved 1.5 comes back as 1 if the battle
    // has ended meanwhile.
    CalculateTimeScale();
}

bool TimeController::TryParseApiDateTime(const std::string& text, DateTime& result) {
    // Static, so the patterns are built on the first call only. A zone offset such as +02:00 has
    // two pairs of digits, not three, and cannot be taken for the time of day.
    static const std::regex datePattern(R"(^\d{4}-\d{2}-\d{2})");
    static const std::regex timePattern(R"(\d{2}:\d{2}:\d{2})");
    std::string value = text;
    std::smatch date, time;
    if (std::regex_search(text, date, datePattern) && std::regex_search(text, time, timePattern))
        value = date.str() + " " + time.str();
    return Utilities::TryParseDateTime(value, result);
}

void TimeController::GetRealDateTimeFromAPI() {
    if (fetchStarted_) return;
    // Set before the URL is checked and not cleared on failure, so a failed attempt is not
    // repeated.
    fetchStarted_ = true;
    if (API_URL.empty()) {
        Log::Info("TimeController: no world-time service is set; the device clock is used");
        return;
    }
    Log::Info("getting real datetime...");
    HttpRequest request;
    request.method = "GET";
    request.url = API_URL;
    request.timeoutSeconds = requestTimeoutSeconds;
    Ref<TimeController> self(this);
    requestId_ = HttpClient::Send(std::move(request), [self](const HttpResponse& response) {
        if (TimeController* controller = self.Get()) controller->OnWorldTimeAnswer(response);
    });
}

// The checks go from the transport inwards to the date text, and the clock changes only after the
// last one.
void TimeController::OnWorldTimeAnswer(const HttpResponse& response) {
    requestId_ = 0;
    // Every way this can fail leaves the device clock in use for the run, with one line.
    if (response.NetworkError()) {
        Log::Warning("Error: {}", response.error.empty() ? "no reply" : response.error);
        return;
    }
    if (response.status >= 400) {
        Log::Warning("Error: HTTP {}", response.status);
        return;
    }
    if (response.body.empty()) {
        Log::Warning("TimeController parse warning: the answer is empty");
        return;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value to test.
    const nlohmann::json json = nlohmann::json::parse(response.body, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        Log::Warning("TimeController parse warning: the answer is not a JSON object");
        return;
    }
    const auto field = json.find("datetime");
    if (field == json.end() || !field->is_string() || field->get<std::string>().empty()) {
        Log::Warning("TimeController parse warning: the answer has no \"datetime\" text");
        return;
    }
    const std::string text = field->get<std::string>();
    DateTime parsed;
    if (!TryParseApiDateTime(text, parsed)) {
        Log::Warning("TimeController parse warning: cannot read the datetime '{}'", text);
        return;
    }
    // Both change in the same step, so a reader sees one clock or the other.
    _currentDateTime = parsed;
    timeLoaded_ = true;
    Log::Info("Success.");
}
