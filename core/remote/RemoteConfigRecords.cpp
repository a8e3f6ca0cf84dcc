/*
 * Copies the members of parsed JSON objects into the configuration records, one ReadField per
 * member. The records that wrap a list also note whether the list was there at all, which lets a
 * caller tell an empty list from a missing one.
 */
#include "core/remote/RemoteConfigRecords.h"

#include <algorithm>

#include "engine/content/Content.h"

bool DeviceIdData::CheckDeviceId(const std::string& id) const {
    // An exact, case-sensitive match; an empty list matches no id.
    return std::find(deviceId.begin(), deviceId.end(), id) != deviceId.end();
}

void DeviceIdData::FromJson(const nlohmann::json& j) {
    ReadField(j, "deviceId", deviceId);
}

void PlayProgressUnlockConditionData::FromJson(const nlohmann::json& j) {
    ReadField(j, "id", id);
    ReadField(j, "timelineId", timelineId);
    ReadField(j, "ageId", ageId);
    ReadField(j, "battlePlayCount", battlePlayCount);
}

void PlayProgressUnlockConditionDatas::FromJson(const nlohmann::json& j) {
    // contains() must come first, because operator[] on a const object requires the key to exist.
    // {"data": []} sets hasData with no entries, while a missing "data" or {"data": 5} leaves it
    // false.
    hasData = j.contains("data") && j["data"].is_array();
    ReadField(j, "data", data);
}

void AppUpdateInfo::FromJson(const nlohmann::json& j) {
    ReadField(j, "force", force);
    ReadField(j, "configVersion", configVersion);
}

void EventUnlockConditionData::FromJson(const nlohmann::json& j) {
    ReadField(j, "id", id);
    ReadField(j, "active", active);
    ReadField(j, "timelineId", timelineId);
    ReadField(j, "ageId", ageId);
    ReadField(j, "battlePlayCount", battlePlayCount);
    ReadField(j, "timeStart", timeStart);
    ReadField(j, "timeEnd", timeEnd);
}

void EventsUnlockConditionData::FromJson(const nlohmann::json& j) {
    hasEvents = j.contains("events") && j["events"].is_array();
    ReadField(j, "events", events);
}

void MilestoneEventUnlockConditionData::FromJson(const nlohmann::json& j) {
    // The base call reads the shared members. FromJson is not virtual: this version hides the base
    // one, so the duration is read only when the call is made on the derived type.
    EventUnlockConditionData::FromJson(j);
    ReadField(j, "activationDurationSeconds", activationDurationSeconds);
}

void MilestoneEventsUnlockConditionData::FromJson(const nlohmann::json& j) {
    // Tested apart from the read below, since an empty vector alone would not show whether the
    // list was absent or merely empty.
    hasMilestoneEvents = j.contains("milestoneEvents") && j["milestoneEvents"].is_array();
    ReadField(j, "milestoneEvents", milestoneEvents);
}

void InterstitialInfo::FromJson(const nlohmann::json& j) {
    ReadField(j, "show", show);
    ReadField(j, "interval", interval);
    ReadField(j, "battlesNeeded", battlesNeeded);
    ReadField(j, "timelineShow", timelineShow);
    ReadField(j, "ageShow", ageShow);
}

void SupportCardSelectionThreshold::FromJson(const nlohmann::json& j) {
    ReadField(j, "expRequired", expRequired);
}
