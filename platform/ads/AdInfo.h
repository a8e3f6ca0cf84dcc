// What the ad-mediation stand-in tells about its ads: the ad itself, an error, a reward, and
// the start report.
#pragma once

#include <string>

struct AdInfo {
    std::string adUnitIdentifier;
    // "REWARDED", "INTER", "BANNER", "MREC".
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    // The placement given to the show; this stand-in's shows take none, so it stays empty.
    std::string placement;
    std::string creativeIdentifier;
    // US dollars paid for this impression.
    double revenue = 0;
    std::string revenuePrecision = "exact";
    // The service's id of this ad (its impressions are reported under it).
    std::string adId;
    // How long the ad plays before its reward is granted (seconds of real time).
    double durationSeconds = 0;
    // The service said this ad will fail when displayed.
    bool failDisplay = false;
};

struct AdErrorInfo {
    enum Code {
        NoFill = 204,
        Unspecified = -1,
        NoNetwork = -1009,
        Timeout = -1001,
        NotReady = -24,
        AlreadyShowing = -23,
        DisplayFailed = -5201,
    };
    int code = Unspecified;
    std::string message;
    // The HTTP status of the load, when one came.
    int mediatedNetworkErrorCode = 0;
};

struct AdReward {
    std::string label = "reward";
    int amount = 1;
};

struct AdMediationConfiguration {
    bool isSuccessfullyInitialized = false;
    std::string countryCode;
    std::string sdkVersion;
};
