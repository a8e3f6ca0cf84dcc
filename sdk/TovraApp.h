// Questions and reports about the app itself: is there a newer version, and which SDK versions
// it carries. Neither forces authentication, so both work before the login.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "sdk/SdkRecords.h"

using TovraErrorCallback = std::function<void(int64_t status, const std::string& message)>;

class TovraApp {
public:
    // An empty reply calls `nothingUpdateCallBack`; otherwise the reply is read as UpdateInfo.
    static void GetUpdate(const std::string& lang, std::function<void(const UpdateInfo&)> onSuccess,
                          std::function<void()> nothingUpdateCallBack,
                          TovraErrorCallback errorCallback);
    // The service confirms with "1"; anything else is errorCallback(200, "").
    static void SetSDKVersion(const SDKVersion& sdkVersion, std::function<void()> onSuccess,
                              TovraErrorCallback errorCallback);

    static std::string GetUpdateUrl();
    static std::string SetSDKVersionUrl();
};
