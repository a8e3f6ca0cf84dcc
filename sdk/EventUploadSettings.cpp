// Reading the upload limits; values below 1 keep the defaults.
#include "sdk/EventUploadSettings.h"

namespace {
template <class T>
void ReadPositive(const nlohmann::json& j, const char* name, T& out) {
    // A missing member, a fraction such as 30.0 or a text such as "30" leaves the field as it was.
    auto it = j.find(name);
    if (it == j.end() || !it->is_number_integer()) return;
    auto value = it->get<int64_t>();
    if (value > 0) out = static_cast<T>(value);
}
}  // namespace

// Fields are read independently, so one bad entry does not affect the others. Members not given
// keep their current values, which after an earlier call may not be the defaults.
void EventUploadSettings::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) return;
    ReadPositive(j, "backoffCapMs", backoffCapMs);
    ReadPositive(j, "requestTimeOut", requestTimeOut);
    ReadPositive(j, "eventFileMaxCount", eventFileMaxCount);
    ReadPositive(j, "eventFileMaxBytes", eventFileMaxBytes);
    ReadPositive(j, "loginFileMaxCount", loginFileMaxCount);
    ReadPositive(j, "loginFileMaxDays", loginFileMaxDays);
}

EventUploadSettings& EventUploadSettings::Current() {
    static EventUploadSettings settings;
    return settings;
}
