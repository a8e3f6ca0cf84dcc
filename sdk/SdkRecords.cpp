// JSON forms of the SDK's plain records, member names as keys in record order.
#include "sdk/SdkRecords.h"

#include "engine/content/Content.h"
#include "sdk/LoginInfo.h"

namespace {
// Accepts any unit type that has adName, adUnitId and adFormat, so the MAX and AdMob records share
// one form. The format goes out as its enum number, not as a name.
template <class Unit>
nlohmann::ordered_json Units(const std::vector<Unit>& units) {
    // Starting from an explicit array makes an empty vector come out as []; a default-constructed
    // value would be written as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& u : units)
        list.push_back({{"adName", u.adName},
                        {"adUnitId", u.adUnitId},
                        {"adFormat", static_cast<int>(u.adFormat)}});
    return list;
}
// A record that was not set keeps its key with the value null, so a reader can tell "not
// configured" from a record with empty strings.
template <class T>
nlohmann::ordered_json OrNull(const std::optional<T>& value) {
    return value ? value->ToJson() : nlohmann::ordered_json(nullptr);
}
}  // namespace

AdjustInfo::AdjustInfo(const std::string& token, std::string env, const std::string& version)
    : appTokenKey(TrimText(token)), environment(std::move(env)), sdkVersion(TrimText(version)) {}

nlohmann::ordered_json AdjustInfo::ToJson() const {
    // A braced list whose elements are all pairs starting with a string becomes a JSON object. The
    // same form is used by the other short records here.
    return {{"appTokenKey", appTokenKey}, {"environment", environment}, {"sdkVersion", sdkVersion}};
}

nlohmann::ordered_json IronSourceInfo::ToJson() const {
    return {{"appKey", appKey}, {"sdkVersion", sdkVersion}};
}

// The units are taken by value and moved into the record, so a caller that passes a temporary pays
// for no copy of the list; only the key and the version are trimmed.
MAXInfo::MAXInfo(const std::string& key, const std::string& version,
                 std::vector<MAXInfo::MAXAdUnit> units)
    : sdkKey(TrimText(key)), sdkVersion(TrimText(version)), adUnits(std::move(units)) {}

nlohmann::ordered_json MAXInfo::ToJson() const {
    return {{"sdkKey", sdkKey}, {"sdkVersion", sdkVersion}, {"adUnits", Units(adUnits)}};
}

nlohmann::ordered_json AdmobInfo::ToJson() const {
    return {{"admobAppId", admobAppId}, {"adUnits", Units(adUnits)}};
}

nlohmann::ordered_json FacebookInfo::ToJson() const {
    return {{"appId", appId}, {"clientToken", clientToken}};
}

// Keys keep the order of the assignments because the type is ordered_json, so moving a line
// changes the output. The six keys are written on every call, whichever records are set.
nlohmann::ordered_json AppInfo::ToJson() const {
    nlohmann::ordered_json j;
    j["adjustInfo"] = OrNull(adjustInfo);
    j["ironSourceInfo"] = OrNull(ironSourceInfo);
    j["maxInfo"] = OrNull(maxInfo);
    j["admobInfo"] = OrNull(admobInfo);
    j["facebookInfo"] = OrNull(facebookInfo);
    j["packageName"] = packageName;
    return j;
}

nlohmann::ordered_json SDKVersion::ToJson() const {
    nlohmann::ordered_json j;
    j["tovraSdk"] = tovraSdk;
    j["adjustSdk"] = adjustSdk;
    j["ironSourceSdk"] = ironSourceSdk;
    j["maxSdk"] = maxSdk;
    j["admobSdk"] = admobSdk;
    j["firebaseSdk"] = firebaseSdk;
    j["facebookSdk"] = facebookSdk;
    j["engineVersion"] = engineVersion;
    return j;
}

nlohmann::ordered_json GetUpdateAppRequest::ToJson() const {
    nlohmann::ordered_json j;
    j["appId"] = appId;
    j["os"] = os;
    j["version"] = version;
    j["lang"] = lang;
    j["sdkVersion"] = sdkVersion;
    return j;
}

// Reads into the existing object and not into a fresh one, so call it on a newly made record when
// old values must not matter. The same holds for the other readers below.
void UpdateInfo::FromJson(const nlohmann::json& j) {
    ReadField(j, "forceUpdate", forceUpdate);
    ReadField(j, "version", version);
    ReadField(j, "message", message);
    ReadField(j, "link", link);
}

void UserProperties::FromJson(const nlohmann::json& j) {
    ReadField(j, "data", data);
    ReadField(j, "iapRevenue", iapRevenue);
    ReadField(j, "iapCount", iapCount);
    ReadField(j, "maxIAP", maxIAP);
    ReadField(j, "avgIAP", avgIAP);
}

void ErrorMessage::FromJson(const nlohmann::json& j) {
    ReadField(j, "Message", Message);
}
