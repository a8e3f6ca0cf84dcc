// The records of the remote-configuration texts (each read by member name; a missing member
// keeps its zero value, unknown members are ignored).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct DeviceIdData {
    std::vector<std::string> deviceId;
    // Some entry equals `id` exactly.
    bool CheckDeviceId(const std::string& id) const;
    void FromJson(const nlohmann::json& j);
};

struct PlayProgressUnlockConditionData {
    std::string id;
    int timelineId = 0;
    int ageId = 0;
    int battlePlayCount = 0;
    void FromJson(const nlohmann::json& j);
};

struct PlayProgressUnlockConditionDatas {
    std::vector<PlayProgressUnlockConditionData> data;
    // False when the text had no "data" list (then nothing is applied).
    bool hasData = false;
    void FromJson(const nlohmann::json& j);
};

struct AppUpdateInfo {
    bool force = false;
    std::string configVersion;
    void FromJson(const nlohmann::json& j);
};

struct EventUnlockConditionData {
    std::string id;
    bool active = false;
    int timelineId = 0;
    int ageId = 0;
    int battlePlayCount = 0;
    std::string timeStart;
    std::string timeEnd;
    void FromJson(const nlohmann::json& j);
};

struct EventsUnlockConditionData {
    std::vector<EventUnlockConditionData> events;
    bool hasEvents = false;
    void FromJson(const nlohmann::json& j);
};

struct MilestoneEventUnlockConditionData : EventUnlockConditionData {
    int activationDurationSeconds = 0;
    void FromJson(const nlohmann::json& j);
};

struct MilestoneEventsUnlockConditionData {
    std::vector<MilestoneEventUnlockConditionData> milestoneEvents;
    bool hasMilestoneEvents = false;
    void FromJson(const nlohmann::json& j);
};

struct InterstitialInfo {
    bool show = false;
    float interval = 0;
    int battlesNeeded = 0;
    int timelineShow = 0;
    int ageShow = 0;
    void FromJson(const nlohmann::json& j);
};

// Declared with the records; nothing reads it.
struct SupportCardSelectionThreshold {
    int expRequired = 0;
    void FromJson(const nlohmann::json& j);
};
