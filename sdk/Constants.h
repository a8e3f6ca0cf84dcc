// The SDK's tunable numbers (replaced by positive values of a login answer) and folder names.
#pragma once

#include <cstdint>

enum class Environment { Production = 0, Development = 1 };
enum class RequestContentType { Json = 0, MessagePack = 1 };

// Ad kinds named by the analytics builders and `Utils::GetAdType`.
enum class AdType {
    interstitial = 1,
    videoReward = 2,
    banner = 3,
    interstitialReward = 4,
    native = 5,
    appOpenAd = 6,
    collapsibleBanner = 7,
    MREC = 8,
    offerWall = 9,
    banner300x250 = 10,
};

const char* EnvironmentName(Environment environment);

class Constants {
public:
    static inline int32_t LogBatchSize = 10;
    static inline int32_t DelayTimeSendScore = 20;
    // 0 turns the real-time play log off.
    static inline int32_t DelaySendTimePlay = 0;
    static constexpr const char* EventFolder = "EventData";
    static constexpr const char* LoginFolder = "LoginData";

    // Back to the values every process starts with (tests).
    static void ResetForTests() {
        LogBatchSize = 10;
        DelayTimeSendScore = 20;
        DelaySendTimePlay = 0;
    }
};
