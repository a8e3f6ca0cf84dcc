// The ids of the sample backend the test components use (content/sdk_samples/samples.json).
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

struct SampleSettings {
    static constexpr const char* PATH = "sdk_samples/samples.json";

    std::string rankingEventId = "progress_level7";
    std::string notificationId = "sample_gift";
    std::vector<std::string> notificationIds = {"sample_gift", "sample_gift_2", "sample_gift_3"};

    void FromJson(const nlohmann::json& j);
    // From the content folder; the built-in ids when the file is missing or unreadable.
    static SampleSettings Load();
};
