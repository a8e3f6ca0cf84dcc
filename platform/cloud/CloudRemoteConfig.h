// Remote configuration: defaults, a fetch from the backend (kept as the fetched values), and
// the activation that makes them the active ones. The active values persist in the data
// folder, so a run reads the last run's values until its own activation.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "platform/cloud/CloudTask.h"

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };

// What the last fetch did.
struct ConfigInfo {
    FetchStatus LastFetchStatus = FetchStatus::Success;
    FetchFailureReason LastFetchFailureReason = FetchFailureReason::Invalid;
    // The end of the backend's throttling, after a throttled fetch (UTC).
    std::chrono::system_clock::time_point ThrottledEndTime{};
    // The last good fetch (UTC); the epoch when there has been none.
    std::chrono::system_clock::time_point FetchTime{};
};

enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

struct ConfigValue {
    std::string StringValue;
    ValueSource Source = ValueSource::StaticValue;
};

class CloudRemoteConfig {
public:
    static CloudRemoteConfig& DefaultInstance();
    static void ResetDefaultInstance();
    ~CloudRemoteConfig();

    // Values read when the active ones have none for a key.
    CloudVoidTask SetDefaultsAsync(std::map<std::string, std::string> defaults);
    // Asks the backend unless the last good fetch is younger than `cacheExpiration` (zero
    // always asks). Faults when the backend answers an error, throttles or does not answer
    // within the settings' time-out; `Info` then says why.
    CloudVoidTask FetchAsync(std::chrono::seconds cacheExpiration);
    // Makes the fetched values the active ones (and stores them); true when anything changed.
    CloudTask<bool> ActivateAsync();
    // The active value, else the default, else "".
    ConfigValue GetValue(const std::string& key) const;
    const ConfigInfo& Info() const { return info_; }

    // "<data folder>/cloud/remote_config.json"; empty without a data folder (memory only).
    static std::string StorePath();

private:
    CloudRemoteConfig();
    void Load();
    void Save() const;

    std::map<std::string, std::string> defaults_;
    std::map<std::string, std::string> active_;
    std::map<std::string, std::string> fetched_;
    bool hasFetched_ = false;
    ConfigInfo info_;
    uint64_t requestId_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
