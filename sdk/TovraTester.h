// The test-device report: the app's mediation and attribution settings, from devices the login
// marks as test devices.
#pragma once

#include <string>

#include "sdk/SdkRecords.h"

class TovraTester {
public:
    // Forces authentication; no callbacks (failures show through OnApiError and the log).
    static void SendAppInfo(AppInfo appInfo);
    static std::string CheckAppInfoUrl();
};
