// Starts the mediation SDK before the first scene and remembers that it has started.
#pragma once

#include <cstdint>

#include "platform/ads/AdInfo.h"

class TovraMaxInitialization {
public:
    // False until the mediation SDK reports its start; then true for the process.
    static inline bool isInitSuccess = false;

    // The start-up hook: counts the start, listens for the report, starts the SDK.
    static void InitMaxSDK();
    static bool IsInitSuccess() { return isInitSuccess; }
    // The configuration the start report delivered.
    static const AdMediationConfiguration& GetSdkConfiguration() { return _sdkConfiguration; }

    static void ResetForTests();

private:
    static inline AdMediationConfiguration _sdkConfiguration;
    static inline uint64_t handlerToken_ = 0;
};
