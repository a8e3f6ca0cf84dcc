// The user client of the main service: properties (set, read) and the install channel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "sdk/RequestInfo.h"
#include "sdk/SdkRecords.h"

using TovraErrorCallback = std::function<void(int64_t status, const std::string& message)>;

enum class PropertyPreset {
    name = 0,
    avatar = 1,
    facebookId = 2,
    email = 3,
    firebaseId = 4,
    lang = 5,
    userType = 6,
    fcmToken = 7,
    scene = 8,
    deviceName = 9,
    tovraid = 10,
    receiveData = 11,
};

const char* PropertyPresetName(PropertyPreset preset);

struct Property {
    PropertyPreset name;
    nlohmann::json value;
};

// Property names to values, in the order given (a later entry with the same name wins).
using PropertyMap = std::vector<std::pair<std::string, nlohmann::json>>;

class TovraUser {
public:
    // Sent at once when a token is held and the network is up; otherwise kept (replacing any
    // waiting set) and sent once both hold.
    static void SetUserProperties(const PropertyMap& parameters);
    static void SetUserProperties(const std::vector<Property>& properties);
    // The reply as text; `fields` empty asks for all.
    static void GetProperties(const std::vector<PropertyPreset>& fields,
                              std::function<void(const std::string&)> onSuccess,
                              TovraErrorCallback errorCallBack);
    static void GetProperties(std::function<void(const UserProperties&)> onSuccess,
                              TovraErrorCallback errorCallBack);
    static void UpdateInstallChannel(const std::string& installChannel,
                                     const std::string& userClassify,
                                     TovraErrorCallback errorCallBack);

    // The POST of a property set; rejected entries are logged and left out.
    static RequestInfo ToRequestInfo(const PropertyMap& parameters);

    static std::string PropertyUrl();
    static std::string GetPropertyUrl();
    static std::string UpdateInstallChannelUrl();

    static bool HasWaitingSet() { return !queueParams.empty() || routineDelayRequest.IsRunning(); }
    static void ResetForTests();

private:
    static Routine IEDelaySetProperty();
    static inline PropertyMap queueParams;
    static inline RoutineHandle routineDelayRequest;
};
