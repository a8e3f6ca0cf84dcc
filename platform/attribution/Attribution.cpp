// The session, the reports waiting in the data folder, and the answers of the service.
#include "platform/attribution/Attribution.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/files/DataFolder.h"
#include "engine/files/Files.h"
#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "platform/device/DeviceInfo.h"

using nlohmann::json;

// Every value other than Sandbox reads as "Production". This form goes to the log only; the
// session request writes its own lower-case names.
std::string EnvironmentName(AttributionEnvironment environment) {
    return environment == AttributionEnvironment::Sandbox ? "Sandbox" : "Production";
}

void AttributionEvent::AddCallbackParameter(const std::string& key, const std::string& value) {
    // A key added twice is kept twice here; the later value wins when the list becomes a JSON
    // object in ParametersJson.
    parameters_.emplace_back(key, value);
}

void AttributionAdRevenue::SetRevenue(double revenue, const std::string& currency) {
    revenue_ = revenue;
    currency_ = currency;
}

void AttributionAdRevenue::AddCallbackParameter(const std::string& key, const std::string& value) {
    parameters_.emplace_back(key, value);
}

namespace {

// Ticks the retry timer; lives in the persistent scene.
class AttributionDriver : public Behaviour {
protected:
    void Tick() override { Attribution::Update(); }
};

// One report waiting for the service. It stays in the pending list, and in the file, while it is
// being sent, and leaves only when an answer settles it. inFlight keeps the retry timer from
// sending it twice at once; it is not saved, so after a restart each stored report is free to go
// again.
struct PendingReport {
    // "event" or "ad_revenue".
    std::string kind;
    // Finds the report again when its answer arrives, as positions in the list may have changed by
    // then.
    std::string callbackId;
    json body;
    bool inFlight = false;
};

// Everything the SDK remembers, in one process-wide object. No lock guards it, so calls and
// callbacks must share one thread. The path through it: Start sets started, a session answer sets
// sessionDone, and only with both do reports leave the pending list.
struct State {
    // Raised by each reset. Callbacks capture the value they were made under and do nothing if it
    // has changed, so a late answer cannot touch the new state.
    uint64_t generation = 1;
    bool started = false;
    AttributionOptions options;
    std::optional<AttributionSettings> settings;
    bool filesRead = false;
    bool sessionDone = false;
    bool sessionInFlight = false;
    std::string adid;
    std::optional<AttributionData> attribution;
    AttributionParameters globals;
    std::vector<PendingReport> pending;
    // Callbacks from GetAdid that came before the session was done; they are called once, when it
    // succeeds.
    std::vector<std::function<void(const std::string&)>> adidWaiters;
    double nextRetry = 0;
    Ref<GameObject> driver;
};

State& S() {
    static State state;
    return state;
}

// Empty when there is no data folder; reading then yields nothing and writing is skipped, so the
// reports live in memory only.
std::filesystem::path Folder() {
    const auto data = DataFolder::Current();
    return data.empty() ? std::filesystem::path() : data / "attribution";
}

// Whole-file writes through a temporary file, so a kill leaves the old or the new text.
void WriteJsonFile(const std::string& name, const json& value) {
    const auto folder = Folder();
    if (folder.empty() || !Files::CreateFolder(folder)) return;
    const auto file = folder / name;
    // Kept beside the target, so the rename stays within one file system and can replace the old
    // file in one step.
    const auto temporary = folder / (name + ".tmp");
    {
        // The inner block closes the stream, and so flushes it, before the rename below.
        std::ofstream out(temporary, std::ios::trunc);
        out << value.dump();
        if (!out) {
            Log::Warning("Attribution: cannot write {}", temporary.string());
            return;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);
    if (ec) Log::Warning("Attribution: cannot write {}: {}", file.string(), ec.message());
}

// A missing file gives a null value and malformed text a discarded one, without an exception.
// Callers test is_object or is_array, which both of these fail.
json ReadJsonFile(const std::string& name) {
    const auto folder = Folder();
    if (folder.empty()) return json();
    auto text = Files::ReadAll(folder / name);
    return text ? json::parse(*text, nullptr, false) : json();
}

json ParametersJson(const AttributionParameters& parameters) {
    json object = json::object();
    // A repeated name is overwritten by its later value: a=1 followed by a=2 gives {"a":"2"}.
    for (const auto& [key, value] : parameters) object[key] = value;
    return object;
}

// Reads a string field without throwing: a value that is not an object, a missing field and a
// field of another type all give an empty string. This lets callers pass replies that failed to
// parse.
std::string Text(const json& j, const char* name) {
    auto it = j.is_object() ? j.find(name) : j.end();
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Used for both the service's reply and the saved state. The adid comes from the caller because it
// is stored beside the attribution, not inside it; setting it in both cases lets the session
// answer be compared with the saved attribution as a whole.
AttributionData ReadAttribution(const json& j, const std::string& adid) {
    AttributionData data;
    data.trackerToken = Text(j, "trackerToken");
    data.trackerName = Text(j, "trackerName");
    data.network = Text(j, "network");
    data.campaign = Text(j, "campaign");
    data.adgroup = Text(j, "adgroup");
    data.creative = Text(j, "creative");
    data.clickLabel = Text(j, "clickLabel");
    data.costType = Text(j, "costType");
    data.costCurrency = Text(j, "costCurrency");
    data.fbInstallReferrer = Text(j, "fbInstallReferrer");
    if (j.is_object() && j.contains("costAmount") && j["costAmount"].is_number())
        data.costAmount = j["costAmount"].get<double>();
    data.adid = adid;
    return data;
}

json AttributionJson(const AttributionData& data) {
    json j = {{"trackerToken", data.trackerToken}, {"trackerName", data.trackerName},
              {"network", data.network},           {"campaign", data.campaign},
              {"adgroup", data.adgroup},           {"creative", data.creative},
              {"clickLabel", data.clickLabel},     {"costType", data.costType},
              {"costCurrency", data.costCurrency}, {"fbInstallReferrer", data.fbInstallReferrer}};
    // Left out when unknown, so reading it back gives no amount instead of zero.
    if (data.costAmount) j["costAmount"] = *data.costAmount;
    return j;
}

void SaveState() {
    json state = {{"adid", S().adid}};
    if (S().attribution) state["attribution"] = AttributionJson(*S().attribution);
    WriteJsonFile("state.json", state);
}

// Rewrites the whole list, so it must follow each change to the pending reports. inFlight is left
// out on purpose: an answer cannot reach a later process.
void SavePending() {
    json list = json::array();
    for (const auto& report : S().pending)
        list.push_back(
            {{"kind", report.kind}, {"callbackId", report.callbackId}, {"body", report.body}});
    WriteJsonFile("pending.json", list);
}

// The adid and attribution of earlier runs, and the reports they left unsent.
void ReadFiles() {
    // Once per state. A second read would append the saved reports to the list again.
    if (S().filesRead) return;
    S().filesRead = true;
    const json state = ReadJsonFile("state.json");
    if (state.is_object()) {
        S().adid = Text(state, "adid");
        if (state.contains("attribution"))
            S().attribution = ReadAttribution(state["attribution"], S().adid);
    }
    const json pending = ReadJsonFile("pending.json");
    if (!pending.is_array()) return;
    for (const auto& entry : pending) {
        const std::string kind = Text(entry, "kind");
        const std::string id = Text(entry, "callbackId");
        // The order matters: an entry that is not an object gives an empty kind and is skipped
        // before entry.value, which throws on anything but an object. One bad entry does not cost
        // the others.
        if ((kind != "event" && kind != "ad_revenue") || id.empty() ||
            !entry.value("body", json()).is_object())
            continue;
        S().pending.push_back({kind, id, entry["body"], false});
    }
}

// Two 64-bit numbers in hexadecimal, 16 digits each, give 32 characters; the buffer of 40 leaves
// room for the terminator.
std::string NewCallbackId() {
    static std::mt19937_64 random{std::random_device{}()};
    char text[40];
    std::snprintf(text, sizeof text, "%016llx%016llx", static_cast<unsigned long long>(random()),
                  static_cast<unsigned long long>(random()));
    return text;
}

// Defers work to the main thread queue, so a callback does not run inside the call that asked for
// it. Work posted before a reset is dropped.
void Later(std::function<void()> work) {
    const uint64_t generation = S().generation;
    MainThreadQueue::Post([generation, work = std::move(work)] {
        if (S().generation == generation) work();
    });
}

HttpRequest Post(const std::string& path, const json& body) {
    HttpRequest request;
    request.method = "POST";
    // Joined as is: the address must have no trailing slash, since each path begins with one.
    request.url = Attribution::Settings().servicesUrl + path;
    request.headers = {{"Content-Type", "application/json"}};
    request.body = body.dump();
    request.timeoutSeconds = Attribution::Settings().requestTimeoutSeconds;
    return request;
}

bool Verbose() {
    return S().options.logLevel == AttributionLogLevel::Verbose;
}

void EnsureDriver() {
    if (S().driver) return;
    GameObject* object = GameObject::Create("AttributionDriver");
    // Without this a scene change could take the object away, and the retry timer with it.
    SceneManager::MarkSurviveLoads(object);
    object->AddComponent<AttributionDriver>();
    S().driver.Reset(object);
}

void SendPending();

// Opens the session, at most one request at a time and none after a success. With no service
// address it returns quietly and reports keep waiting. A failure only clears sessionInFlight; the
// timer in Update then brings the next attempt.
void SendSession() {
    if (S().sessionInFlight || S().sessionDone) return;
    if (Attribution::Settings().servicesUrl.empty()) return;
    S().sessionInFlight = true;
    const uint64_t generation = S().generation;
    const json body = {
        {"appToken", S().options.appToken},
        {"environment",
         S().options.environment == AttributionEnvironment::Sandbox ? "sandbox" : "production"},
        {"deviceId", DeviceInfo::DeviceUniqueIdentifier()},
        {"globalParameters", ParametersJson(S().globals)}};
    HttpClient::Send(Post("/attribution/v1/session", body), [generation](const HttpResponse& r) {
        if (S().generation != generation) return;
        S().sessionInFlight = false;
        const json reply = json::parse(r.body, nullptr, false);
        const std::string adid = Text(reply, "adid");
        // A 200 without an adid counts as a failure too, because reports are sent with that adid.
        if (r.status != 200 || adid.empty()) {
            Log::Warning("Attribution: the session was not taken ({}); tried again later",
                         r.NetworkError() ? r.error : std::to_string(r.status));
            return;
        }
        // Set before any callback runs, so an event tracked inside one is sent at once.
        S().sessionDone = true;
        S().adid = adid;
        AttributionData attribution = ReadAttribution(reply.value("attribution", json()), adid);
        // Compared with the attribution of the last run when one was saved, so the app hears of a
        // change and not of every start. The adid is part of the comparison.
        const bool changed = !S().attribution || !(*S().attribution == attribution);
        S().attribution = attribution;
        SaveState();
        if (changed && S().options.onAttributionChanged)
            S().options.onAttributionChanged(attribution);
        // Moved out first, so the loop walks a list of its own whatever the callbacks do to the
        // state.
        auto waiters = std::move(S().adidWaiters);
        S().adidWaiters.clear();
        for (auto& waiter : waiters) waiter(adid);
        // Sends what gathered before the session. Reports the callbacks above have already sent
        // are in flight and are skipped.
        SendPending();
    });
}

// Fills gaps in the answer from what is known here: the current adid and the event token stored in
// the report. The callback id is always the report's own, so the app can match the result to its
// event.
AttributionEventResult ResultOf(const json& reply, const PendingReport& report) {
    AttributionEventResult result;
    result.message = Text(reply, "message");
    result.timestamp = Text(reply, "timestamp");
    result.adid = Text(reply, "adid").empty() ? S().adid : Text(reply, "adid");
    result.eventToken = Text(reply, "eventToken").empty() ? Text(report.body, "eventToken")
                                                          : Text(reply, "eventToken");
    result.callbackId = report.callbackId;
    return result;
}

void Send(PendingReport& report) {
    report.inFlight = true;
    json body = report.body;
    // Added to a copy at sending time, since a report may be queued before the adid is known. A
    // report left by an earlier run therefore goes out with the present adid and app token.
    body["adid"] = S().adid;
    body["appToken"] = S().options.appToken;
    const std::string path =
        report.kind == "event" ? "/attribution/v1/event" : "/attribution/v1/ad_revenue";
    if (Verbose()) Log::Info("Attribution: sending {} {}", report.kind, report.callbackId);
    const uint64_t generation = S().generation;
    const std::string id = report.callbackId;
    // The callback holds the id, not a reference to the report: the vector may grow or shrink
    // while the request is under way.
    HttpClient::Send(Post(path, body), [generation, id](const HttpResponse& r) {
        if (S().generation != generation) return;
        auto it = std::find_if(S().pending.begin(), S().pending.end(),
                               [&](const PendingReport& p) { return p.callbackId == id; });
        if (it == S().pending.end()) return;
        // No answer, or the service's own trouble: the report stays and goes again.
        const bool retry =
            r.NetworkError() || r.status >= 500 || r.status == 408 || r.status == 429;
        // For example, 503 or 429 keeps the report for the next timer round, while 400 falls
        // through and drops it for good. The saved file still holds the report, so nothing is
        // written here.
        if (retry) {
            it->inFlight = false;
            return;
        }
        // Copied because erasing invalidates the iterator. The list and the file are updated
        // before the app's callback runs, so a report tracked inside it joins a list that no
        // longer holds this one.
        const PendingReport report = *it;
        S().pending.erase(it);
        SavePending();
        const json reply = json::parse(r.body, nullptr, false);
        if (report.kind != "event") {
            if (r.status != 200)
                Log::Warning("Attribution: ad revenue refused ({}): {}", r.status,
                             Text(reply, "Message"));
            return;
        }
        AttributionEventResult result = ResultOf(reply, report);
        if (r.status == 200) {
            if (S().options.onEventSuccess) S().options.onEventSuccess(result);
        } else {
            if (result.message.empty()) result.message = "refused with " + std::to_string(r.status);
            result.willRetry = false;
            if (S().options.onEventFailure) S().options.onEventFailure(result);
        }
    });
}

void SendPending() {
    if (!S().started || !S().sessionDone || Attribution::Settings().servicesUrl.empty()) return;
    // Send keeps the list as it is and only marks the report. The loop relies on answers arriving
    // later, as their callback erases from this list.
    for (auto& report : S().pending)
        if (!report.inFlight) Send(report);
}

void Enqueue(const std::string& kind, json body, std::string callbackId) {
    // Must come before the push: saving a list without the earlier run's reports would overwrite
    // them in the file. It also keeps the oldest first.
    ReadFiles();
    if (callbackId.empty()) callbackId = NewCallbackId();
    body["callbackId"] = callbackId;
    // A snapshot: global parameters changed later do not alter reports already queued.
    body["globalParameters"] = ParametersJson(S().globals);
    S().pending.push_back({kind, callbackId, std::move(body), false});
    // Written before sending, so a report survives the process ending while its request is under
    // way.
    SavePending();
    if (S().started && S().sessionDone) Send(S().pending.back());
}

}  // namespace

const AttributionSettings& Attribution::Settings() {
    // Loaded at first use and kept until a reset; changes to the file in between are not seen.
    if (!S().settings) S().settings = AttributionSettings::Load();
    return *S().settings;
}

void Attribution::Start(const AttributionOptions& options) {
    if (S().started) {
        Log::Warning("Attribution: already started; the second start is ignored");
        return;
    }
    if (options.appToken.empty()) {
        Log::Error("Attribution: no app token; not started");
        return;
    }
    ReadFiles();
    S().started = true;
    S().options = options;
    // Set before the driver first ticks; the initial zero would make the timer due at once.
    S().nextRetry = Time::RealtimeSinceStartup() + Settings().retrySeconds;
    EnsureDriver();
    if (Verbose()) Log::Info("Attribution: starting in {}", EnvironmentName(options.environment));
    SendSession();
}

bool Attribution::IsStarted() {
    return S().started;
}

void Attribution::TrackEvent(const AttributionEvent& event) {
    Enqueue("event",
            {{"eventToken", event.EventToken()},
             {"callbackParameters", ParametersJson(event.CallbackParameters())}},
            event.CallbackId());
}

void Attribution::TrackAdRevenue(const AttributionAdRevenue& adRevenue) {
    json body = {{"source", adRevenue.Source()},
                 {"revenue", adRevenue.Revenue()},
                 {"currency", adRevenue.Currency()},
                 {"adRevenueNetwork", adRevenue.adRevenueNetwork},
                 {"adRevenueUnit", adRevenue.adRevenueUnit},
                 {"callbackParameters", ParametersJson(adRevenue.CallbackParameters())}};
    if (!adRevenue.adRevenuePlacement.empty())
        body["adRevenuePlacement"] = adRevenue.adRevenuePlacement;
    Enqueue("ad_revenue", std::move(body), "");
}

void Attribution::AddGlobalCallbackParameter(const std::string& key, const std::string& value) {
    for (auto& [name, text] : S().globals)
        if (name == key) {
            text = value;
            return;
        }
    S().globals.emplace_back(key, value);
}

void Attribution::GetAdid(std::function<void(const std::string&)> callback) {
    if (!callback) return;
    // An adid read from an earlier run is not enough: the callback waits until this run's session
    // is done.
    if (S().sessionDone) {
        const std::string adid = S().adid;
        Later([callback, adid] { callback(adid); });
        return;
    }
    S().adidWaiters.push_back(std::move(callback));
}

std::string Attribution::SdkVersion() {
    return "1.0.0";
}

void Attribution::GetSdkVersion(std::function<void(const std::string&)> callback) {
    if (callback) Later([callback] { callback(SdkVersion()); });
}

std::optional<AttributionData> Attribution::GetAttribution() {
    ReadFiles();
    return S().attribution;
}

size_t Attribution::PendingCount() {
    ReadFiles();
    return S().pending.size();
}

std::vector<std::string> Attribution::PendingBodies() {
    ReadFiles();
    std::vector<std::string> bodies;
    for (const auto& report : S().pending) {
        json body = report.body;
        body["kind"] = report.kind;
        bodies.push_back(body.dump());
    }
    return bodies;
}

// While a session request is under way this does nothing, and reports already in flight are
// skipped, so calling it often does not double the traffic.
void Attribution::RetryNow() {
    if (!S().started) return;
    EnsureDriver();
    if (!S().sessionDone)
        SendSession();
    else
        SendPending();
}

void Attribution::Update() {
    if (!S().started || Time::RealtimeSinceStartup() < S().nextRetry) return;
    // Counted from now, not from the missed time: with 10 seconds between tries and a frame at
    // 13.2, the next is due at 23.2, and a long pause causes one retry, not several.
    S().nextRetry = Time::RealtimeSinceStartup() + Settings().retrySeconds;
    RetryNow();
}

void Attribution::ResetForTests() {
    // Taken before the state is replaced, as a fresh State starts again at 1 and old callbacks
    // could then match it.
    const uint64_t generation = S().generation + 1;
    if (GameObject* driver = S().driver.Get()) Destroy(driver);
    S() = State{};
    S().generation = generation;
}
