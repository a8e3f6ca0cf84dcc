/*
 * Keeps three maps of texts: defaults, fetched values and active values. FetchAsync fills the
 * fetched map, ActivateAsync copies it over the active one, and GetValue reads active before
 * defaults, so a fetch changes nothing a reader sees until it is activated. Load runs in the
 * constructor, and Save follows each good fetch and each activation that changes something. The
 * defaults are not stored and must be set again in each run.
 */
#include "platform/cloud/CloudRemoteConfig.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "platform/cloud/CloudApp.h"
#include "platform/cloud/CloudHttp.h"
#include "platform/device/DeviceInfo.h"

namespace {
std::unique_ptr<CloudRemoteConfig>& Instance() {
    static std::unique_ptr<CloudRemoteConfig> instance;
    return instance;
}
int64_t Millis(std::chrono::system_clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count();
}
std::chrono::system_clock::time_point FromMillis(int64_t ms) {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(ms));
}
// "2026-03-09T08:01:00.000000+00:00" (the backend's form); the epoch when it does not read.
std::chrono::system_clock::time_point ParseUtc(const std::string& text) {
    std::tm tm{};
    // The first 19 characters are "2026-03-09T08:01:00"; the fraction and the offset are cut off.
    // timegm then reads the fields as UTC, where mktime would apply the device's time zone.
    if (text.size() < 19 || !strptime(text.substr(0, 19).c_str(), "%Y-%m-%dT%H:%M:%S", &tm))
        return {};
    return std::chrono::system_clock::from_time_t(timegm(&tm));
}
std::map<std::string, std::string> Texts(const nlohmann::json& json) {
    std::map<std::string, std::string> values;
    if (json.is_object())
        for (const auto& [key, value] : json.items())
            if (value.is_string()) values[key] = value.get<std::string>();
    return values;
}
}  // namespace

CloudRemoteConfig& CloudRemoteConfig::DefaultInstance() {
    if (!Instance()) Instance().reset(new CloudRemoteConfig());
    return *Instance();
}

void CloudRemoteConfig::ResetDefaultInstance() {
    // Cancelled while the instance still exists, since its destructor does not cancel. With no
    // request running the id is 0 and Cancel does nothing.
    if (Instance()) CloudHttp::Cancel(Instance()->requestId_);
    Instance().reset();
}

CloudRemoteConfig::CloudRemoteConfig() {
    Load();
}

// The HTTP client may be gone when this runs at exit: a late reply finds `alive_` expired
// instead of being cancelled here.
CloudRemoteConfig::~CloudRemoteConfig() {
    *alive_ = false;
}

std::string CloudRemoteConfig::StorePath() {
    auto folder = DataFolder::Current();
    // Without a data folder the path is empty; Load and Save then both return early and the values
    // live in memory only.
    if (folder.empty()) return "";
    return (folder / "cloud" / "remote_config.json").string();
}

void CloudRemoteConfig::Load() {
    std::string path = StorePath();
    if (path.empty() || !std::filesystem::exists(path)) return;
    std::ifstream file(path);
    auto json = nlohmann::json::parse(file, nullptr, false);
    // Parsing with exceptions off gives a discarded value for broken text, which is not an object,
    // so this one test covers both bad JSON and JSON of another shape.
    if (!json.is_object()) {
        Log::Warning("remote config: {} does not read; starting without stored values", path);
        return;
    }
    active_ = Texts(json.value("active", nlohmann::json::object()));
    fetched_ = Texts(json.value("fetched", nlohmann::json::object()));
    // Stored along with the fetch time, so the cache check in FetchAsync holds across runs and
    // values fetched in one run can be activated in the next.
    hasFetched_ = json.value("hasFetched", false);
    info_.FetchTime = FromMillis(json.value("fetchTime", int64_t{0}));
}

void CloudRemoteConfig::Save() const {
    std::string path = StorePath();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
    nlohmann::json json = {{"active", active_},
                           {"fetched", fetched_},
                           {"hasFetched", hasFetched_},
                           {"fetchTime", Millis(info_.FetchTime)}};
    // Written aside and renamed, so that a crash leaves the old file or the new one.
    std::string temp = path + ".tmp";
    {
        std::ofstream file(temp, std::ios::trunc);
        file << json.dump();
        if (!file) {
            Log::Warning("remote config: cannot write {}", temp);
            return;
        }
    }
    // The inner block has closed the stream by now, so the whole text is in the temporary file
    // before it takes the real name. The error code overload reports a failure instead of
    // throwing.
    std::filesystem::rename(temp, path, ec);
    if (ec) Log::Warning("remote config: cannot replace {}: {}", path, ec.message());
}

CloudVoidTask CloudRemoteConfig::SetDefaultsAsync(std::map<std::string, std::string> defaults) {
    defaults_ = std::move(defaults);
    return CloudVoidTask::FromResult({});
}

CloudVoidTask CloudRemoteConfig::FetchAsync(std::chrono::seconds cacheExpiration) {
    CloudVoidTask task;
    auto now = std::chrono::system_clock::now();
    // With an expiration of 3600 s and a good fetch 600 s ago the task completes without a
    // request. The flag is needed beside the time, and a failed fetch leaves both as they were.
    if (cacheExpiration.count() > 0 && hasFetched_ && now - info_.FetchTime < cacheExpiration) {
        task.SetResult({});
        return task;
    }
    // At most one request is kept: a new fetch cancels the one before it, so an older reply does
    // not overwrite newer values.
    CloudHttp::Cancel(requestId_);
    info_.LastFetchStatus = FetchStatus::Pending;
    std::string path = "/cloud/v1/remote-config?instance=" +
                       CloudHttp::Escape(DeviceInfo::DeviceUniqueIdentifier());
    std::weak_ptr<bool> alive = alive_;
    // Without a usable backend the callback runs inside Send and sets the id to 0; the 0 that Send
    // returns then leaves it so.
    requestId_ = CloudHttp::Send(
        "GET", path, "", {}, CloudApp::Settings().fetchTimeoutSeconds,
        [this, alive, task](const HttpResponse& response) mutable {
            // Must stay the first step: the callback holds a raw `this`, and an expired pointer
            // means the instance is gone. The task is then left uncompleted.
            if (alive.expired()) return;
            requestId_ = 0;
            auto json = CloudHttp::JsonOf(response);
            if (response.status == 200 && json && json->is_object() &&
                (*json)["values"].is_object()) {
                // The whole map is replaced, so a key the backend no longer sends disappears at
                // the next activation.
                fetched_ = Texts((*json)["values"]);
                hasFetched_ = true;
                info_.LastFetchStatus = FetchStatus::Success;
                info_.FetchTime = std::chrono::system_clock::now();
                Save();
                task.SetResult({});
                return;
            }
            info_.LastFetchStatus = FetchStatus::Failure;
            if (response.status == 429) {
                info_.LastFetchFailureReason = FetchFailureReason::Throttled;
                // Becomes the epoch when the answer names no end or one that does not parse.
                info_.ThrottledEndTime =
                    ParseUtc(json && json->is_object() ? json->value("throttledUntil", "") : "");
            } else {
                info_.LastFetchFailureReason = FetchFailureReason::Error;
            }
            // A 200 lands here when its body lacks an object under "values"; ErrorOf would only
            // report "HTTP 200" or a message from the body.
            task.SetError(response.status == 200
                              ? CloudError{200, "remote config: the answer does not read"}
                              : CloudHttp::ErrorOf(response, "remote config"));
        });
    return task;
}

CloudTask<bool> CloudRemoteConfig::ActivateAsync() {
    // Without the flag, a run that has never fetched would compare an empty map with the active
    // one and could wipe it.
    bool changed = hasFetched_ && fetched_ != active_;
    if (changed) {
        active_ = fetched_;
        Save();
    }
    return CloudTask<bool>::FromResult(changed);
}

ConfigValue CloudRemoteConfig::GetValue(const std::string& key) const {
    // A key that is active with an empty text still wins over its default.
    if (auto it = active_.find(key); it != active_.end())
        return {it->second, ValueSource::RemoteValue};
    if (auto it = defaults_.find(key); it != defaults_.end())
        return {it->second, ValueSource::DefaultValue};
    return {};
}
