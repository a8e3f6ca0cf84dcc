// Property sets, reads and the install-channel report, all with authentication forced.
#include "sdk/TovraUser.h"

#include "engine/net/NetworkReachability.h"
#include "sdk/DomainHelper.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/Utils.h"

// Sends user properties and the install channel, and reads properties back. A property set goes
// out at once when the user is logged in and the network is reachable; otherwise it waits in the
// static queueParams until the single delay routine finds both true. Both paths build their POST
// through ToRequestInfo, which filters the entries. Presets reach it by name, and a value outside
// the enum becomes an empty name that is filtered out there.
const char* PropertyPresetName(PropertyPreset preset) {
    switch (preset) {
        case PropertyPreset::name:
            return "name";
        case PropertyPreset::avatar:
            return "avatar";
        case PropertyPreset::facebookId:
            return "facebookId";
        case PropertyPreset::email:
            return "email";
        case PropertyPreset::firebaseId:
            return "firebaseId";
        case PropertyPreset::lang:
            return "lang";
        case PropertyPreset::userType:
            return "userType";
        case PropertyPreset::fcmToken:
            return "fcmToken";
        case PropertyPreset::scene:
            return "scene";
        case PropertyPreset::deviceName:
            return "deviceName";
        case PropertyPreset::tovraid:
            return "tovraid";
        case PropertyPreset::receiveData:
            return "receiveData";
    }
    return "";
}

namespace {
// The value as text for the checks and the log; a text that is not UTF-8 is shown with the
// replacement character (only JSON writing needs UTF-8, and that is refused elsewhere).
std::string TextForm(const nlohmann::json& value) {
    // A string is returned without the quotes dump would add: the text abc stays abc, and the
    // number 5 becomes 5.
    return value.is_string() ? value.get<std::string>()
                             : value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// Whether the key and value can be written as JSON (every text in them is UTF-8).
bool WritableAsJson(const std::string& key, const nlohmann::json& value) {
    try {
        // The dumped text is thrown away; only the exception matters, which dump raises on text
        // that is not UTF-8.
        nlohmann::json(key).dump();
        value.dump();
        return true;
    } catch (const nlohmann::json::exception&) {
        return false;
    }
}
}  // namespace

std::string TovraUser::PropertyUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainTovra, "/api/user/set");
}
std::string TovraUser::GetPropertyUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainTovra, "/api/user/properties?fields={0}");
}
std::string TovraUser::UpdateInstallChannelUrl() {
    return DomainHelper::FormatUrl(
        DomainHelper::domainTovra,
        "/api/user/update/install-channel?installChannel={0}&userClassify={1}");
}

void TovraUser::ResetForTests() {
    queueParams.clear();
    routineDelayRequest.Reset();
}

// Filters entry by entry, so one bad property does not hold back the others. A rejected entry also
// leaves an earlier one of the same name in place: name "An" followed by name "A|n" sends "An".
RequestInfo TovraUser::ToRequestInfo(const PropertyMap& parameters) {
    // Starting from an explicit object makes a set with no usable entries post {} and not null.
    nlohmann::ordered_json body = nlohmann::ordered_json::object();
    for (const auto& [key, value] : parameters) {
        if (key.empty()) {
            LogUtil::LogError("Property name is null or empty!!");
            continue;
        }
        if ((key == "name" || key == "avatar") && TextForm(value).find('|') != std::string::npos) {
            LogUtil::LogError("Invalid character in " + TextForm(value));
            continue;
        }
        // Like the entries above, one that cannot be sent is left out and logged: the caller
        // has no callback to hear of it, and an exception would reach it instead.
        if (!WritableAsJson(key, value)) {
            // The key itself may be the text that is not UTF-8, so it is written with the
            // replacement character; a plain dump would throw here.
            LogUtil::LogError(
                "Property is not UTF-8 text: " +
                nlohmann::json(key).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
            continue;
        }
        // A repeated key overwrites the value but keeps its first position in the ordered object.
        body[key] = value;
    }
    RequestInfo request(PropertyUrl(), "POST");
    // This plain dump throws on bad text, which is why each key and value was tested before it was
    // added.
    request.SetBodyRaw(body.dump());
    return request;
}

void TovraUser::SetUserProperties(const PropertyMap& parameters) {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) return;
    // The same two conditions are tested by the delay routine, so a change to one place belongs in
    // the other.
    if (sdk->IsLoggedIn() && NetworkReachability::IsReachable(PropertyUrl())) {
        sdk->StartRequest<std::string>(ToRequestInfo(parameters), nullptr, nullptr, true);
        return;
    }
    // Stored before the routine starts, because the routine takes its data from here. While it is
    // still waiting for login or network, a newer set only replaces this one, and the routine
    // later picks up the newest.
    queueParams = parameters;
    if (!routineDelayRequest.IsRunning())
        routineDelayRequest = sdk->StartRoutine(IEDelaySetProperty());
}

void TovraUser::SetUserProperties(const std::vector<Property>& properties) {
    PropertyMap map;
    for (const Property& p : properties) {
        std::string name = PropertyPresetName(p.name);
        bool replaced = false;
        // Merges repeated presets: lang "en", scene "x", lang "vi" becomes lang "vi", scene "x",
        // with the first position and the last value.
        for (auto& entry : map) {
            if (entry.first == name) {
                entry.second = p.value;
                replaced = true;
            }
        }
        if (!replaced) map.emplace_back(name, p.value);
    }
    SetUserProperties(map);
}

// Checks login and network once a frame, then sends what queueParams holds at that moment and not
// what it held when the routine started.
Routine TovraUser::IEDelaySetProperty() {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) co_return;
    // The routine belongs to the SDK object, so it stops before that object goes away.
    while (!(sdk->IsLoggedIn() && NetworkReachability::IsReachable(PropertyUrl())))
        co_await NextFrame();
    // Taking the set empties the queue before the request starts, so the sent properties are not
    // left behind as a waiting set.
    PropertyMap waiting = std::move(queueParams);
    queueParams.clear();
    RoutineHandle sending =
        sdk->StartRequest<std::string>(ToRequestInfo(waiting), nullptr, nullptr, true);
    // Waiting for the request keeps this routine running, so HasWaitingSet stays true during the
    // send although the queue is already empty.
    auto sent = WaitFor(sending);
    co_await sent;
    routineDelayRequest.Reset();
}

void TovraUser::GetProperties(const std::vector<PropertyPreset>& fields,
                              std::function<void(const std::string&)> onSuccess,
                              TovraErrorCallback errorCallBack) {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    // Without an SDK object the call ends here and neither callback runs.
    if (!sdk) return;
    std::string names;
    for (size_t i = 0; i < fields.size(); ++i) {
        // The comma goes before each name but the first: name and lang give "name,lang". The
        // joined list is then escaped as one value, and an empty list leaves the fields parameter
        // empty.
        if (i) names += ",";
        names += PropertyPresetName(fields[i]);
    }
    std::string url = GetPropertyUrl();
    url.replace(url.find("{0}"), 3, Utils::EscapeUrl(names));
    sdk->StartRequest<std::string>(RequestInfo(url, "GET"), std::move(onSuccess),
                                   std::move(errorCallBack), true);
}

void TovraUser::GetProperties(std::function<void(const UserProperties&)> onSuccess,
                              TovraErrorCallback errorCallBack) {
    GetProperties(
        {},
        [onSuccess, errorCallBack](const std::string& text) {
            // An empty reply is an error in this overload, whereas the text overload has no such
            // check of its own.
            if (text.empty()) {
                if (errorCallBack) errorCallBack(200, "Not Found Data");
                return;
            }
            UserProperties properties;
            std::string message;
            if (!TovraSerializer::Deserialize<UserProperties>(text, properties, message)) {
                if (errorCallBack) errorCallBack(200, message);
                return;
            }
            if (onSuccess) onSuccess(properties);
        },
        errorCallBack);
}

void TovraUser::UpdateInstallChannel(const std::string& installChannel,
                                     const std::string& userClassify,
                                     TovraErrorCallback errorCallBack) {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk) return;
    std::string url = UpdateInstallChannelUrl();
    // Each placeholder is three characters long and must be present in the URL, since replace
    // throws std::out_of_range when find has no match.
    url.replace(url.find("{0}"), 3, Utils::EscapeUrl(installChannel));
    url.replace(url.find("{1}"), 3, Utils::EscapeUrl(userClassify));
    sdk->StartRequest<std::string>(RequestInfo(url, "GET"), nullptr, std::move(errorCallBack),
                                   true);
}
