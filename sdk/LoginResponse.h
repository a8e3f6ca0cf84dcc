// The single-sign-on service's answer: a MessagePack array of 10.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/Constants.h"

struct LoginResponse {
    std::string accessToken;
    // The server's UTC time in ticks; 0 when the service sent none.
    int64_t utcTime = 0;
    std::string userId;
    int32_t logBatchSize = Constants::LogBatchSize;
    int32_t delayTimeSendScore = Constants::DelayTimeSendScore;
    int32_t delaySendTimePlay = Constants::DelaySendTimePlay;
    bool isTest = false;
    bool isNew = false;
    bool allowTracking = false;
    int64_t createdAt = 0;

    std::string ToMessagePack() const;
    static std::optional<LoginResponse> FromMessagePack(const std::string& bytes,
                                                        std::string* error);
};
