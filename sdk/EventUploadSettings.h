// The limits of the event upload and of the offline files, from the settings asset's
// "eventUpload" object; one set for the process.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

struct EventUploadSettings {
    // The pause after bad cycles grows from the maximum background interval up to this.
    int32_t backoffCapMs = 300000;
    // Seconds a background upload may take before it counts as no reply.
    int32_t requestTimeOut = 30;
    // The event folder holds at most this many files and bytes; the oldest go first.
    int32_t eventFileMaxCount = 1000;
    int64_t eventFileMaxBytes = 16ll << 20;
    // The login folder holds at most this many files, none older than this many days.
    int32_t loginFileMaxCount = 30;
    int32_t loginFileMaxDays = 15;

    void FromJson(const nlohmann::json& j);

    static EventUploadSettings& Current();
    static void ResetForTests() { Current() = EventUploadSettings{}; }
};
