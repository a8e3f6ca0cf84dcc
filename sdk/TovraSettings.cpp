// Reading the settings asset and looking ad units up by name.
#include "sdk/TovraSettings.h"

#include "engine/content/Content.h"
#include "engine/settings/RuntimeSettings.h"
#include "sdk/LogUtil.h"

// Fills the settings from JSON, then builds name-to-unit maps from the ad-unit lists so that
// lookups need no scan. LoadSettings reads the content asset and may redirect the service
// addresses, while FromText reads a given string and keeps the addresses it names. Both call
// LoadDict last, since the lookups read the maps and not the lists.
void MAXInfo::MAXAdUnit::FromJson(const nlohmann::json& j) {
    ReadField(j, "adName", adName);
    ReadField(j, "adUnitId", adUnitId);
    ReadField(j, "adFormat", adFormat);
}

// The keys match those of a MAX unit, but adFormat belongs to another enum: value 1 is Banner
// there and AppOpen here, so the two unit types are not interchangeable.
void AdmobInfo::AdmobAdUnit::FromJson(const nlohmann::json& j) {
    ReadField(j, "adName", adName);
    ReadField(j, "adUnitId", adUnitId);
    ReadField(j, "adFormat", adFormat);
}

void TovraServiceAddresses::FromJson(const nlohmann::json& j) {
    ReadField(j, "sso", sso);
    ReadField(j, "tovraProd", tovraProd);
    ReadField(j, "tovraDev", tovraDev);
    ReadField(j, "game", game);
    ReadField(j, "ads", ads);
    ReadField(j, "tovraAnalytic", tovraAnalytic);
    ReadField(j, "tovraSessionTime", tovraSessionTime);
    ReadField(j, "tovraConfig", tovraConfig);
    ReadField(j, "geoLocation", geoLocation);
}

void TovraSettings::FromJson(const nlohmann::json& j) {
    ReadField(j, "autoInit", autoInit);
    ReadField(j, "appId", appId);
    ReadField(j, "logRuntime", logRuntime);
    ReadField(j, "requestTimeOut", requestTimeOut);
    ReadField(j, "backgroundInterval", backgroundInterval);
    ReadField(j, "backgroundIntervalMax", backgroundIntervalMax);
    ReadField(j, "isMaxEnable", isMaxEnable);
    ReadField(j, "maxSdkKey", maxSdkKey);
    ReadField(j, "androidMAXUnitIds", androidMAXUnitIds);
    ReadField(j, "iosMAXUnitIds", iosMAXUnitIds);
    ReadField(j, "isAdmobEnable", isAdmobEnable);
    ReadField(j, "admobSDKVersion", admobSDKVersion);
    ReadField(j, "AdMobAndroidAppId", AdMobAndroidAppId);
    ReadField(j, "androidAdmobUnitIds", androidAdmobUnitIds);
    ReadField(j, "AdMobIosAppId", AdMobIosAppId);
    ReadField(j, "iosAdmobUnitIds", iosAdmobUnitIds);
    ReadField(j, "firebaseSDKVersion", firebaseSDKVersion);
    ReadField(j, "addresses", addresses);
    // Without this key eventUpload keeps its default-constructed values.
    if (auto it = j.find("eventUpload"); it != j.end()) eventUpload.FromJson(*it);
}

// Works through pointers to the members, so a new address has to be added to this list as well as
// to FromJson, or it would keep its old value when the run names its own services. geoLocation is
// in the list too.
void TovraServiceAddresses::ReplaceAll(const std::string& base) {
    for (std::string* address : {&sso, &tovraProd, &tovraDev, &game, &ads, &tovraAnalytic,
                                 &tovraSessionTime, &tovraConfig, &geoLocation})
        *address = base;
}

std::optional<TovraSettings> TovraSettings::LoadSettings() {
    std::optional<TovraSettings> settings = Content::Load<TovraSettings>(PATH);
    if (settings) {
        // A services address given for this run stands for every base address of the asset.
        if (auto services = RuntimeSettings::ServicesUrl())
            settings->addresses.ReplaceAll(*services);
        // The maps are not part of the JSON that FromJson reads, so without this step each ad-unit
        // lookup would miss.
        settings->LoadDict();
    }
    return settings;
}

std::optional<TovraSettings> TovraSettings::FromText(const std::string& text) {
    // The last two arguments turn parse exceptions off, so that bad text gives a discarded value,
    // and let the text contain comments.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false, true);
    if (j.is_discarded() || !j.is_object()) return std::nullopt;
    ContentSource source(TOVRA_SETTING_RESOURCE);
    TovraSettings settings;
    settings.FromJson(j);
    settings.LoadDict();
    return settings;
}

// Clearing first drops names that have left the lists. The maps hold copies, so a change to a list
// shows in lookups only after another call.
void TovraSettings::LoadDict() {
    dictAndroidMaxUnitIds.clear();
    dictIOSMaxUnitIds.clear();
    dictAndroidAdmobUnitIds.clear();
    dictIOSAdmobUnitIds.clear();
    for (const auto& u : androidMAXUnitIds) dictAndroidMaxUnitIds[u.adName] = u;
    for (const auto& u : iosMAXUnitIds) dictIOSMaxUnitIds[u.adName] = u;
    for (const auto& u : androidAdmobUnitIds) dictAndroidAdmobUnitIds[u.adName] = u;
    for (const auto& u : iosAdmobUnitIds) dictIOSAdmobUnitIds[u.adName] = u;
}

std::optional<MAXInfo::MAXAdUnit> TovraSettings::GetMAXAdUnit(const std::string& name) const {
    // find leaves the map as it is on a miss, where operator[] would add an empty unit and could
    // not be used in a const method.
    auto it = dictAndroidMaxUnitIds.find(name);
    if (it != dictAndroidMaxUnitIds.end()) return it->second;
    LogUtil::LogError("Not found MaxAdUnit with name: '" + name + "'");
    return std::nullopt;
}

std::optional<AdmobInfo::AdmobAdUnit> TovraSettings::GetAdmobAdUnit(const std::string& name) const {
    auto it = dictAndroidAdmobUnitIds.find(name);
    if (it != dictAndroidAdmobUnitIds.end()) return it->second;
    LogUtil::LogError("Not found AdmobAdUnit with name: '" + name + "'");
    return std::nullopt;
}
