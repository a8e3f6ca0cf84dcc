// The configuration service's answer: environment, service addresses and background intervals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "sdk/DomainHelper.h"

struct ConfigResponse {
    Environment environment = Environment::Production;
    std::optional<std::string> data;
    bool enableLogError = false;
    // Absent when the answer named no addresses; the current ones then stay.
    std::optional<DomainConfig> domains;
    int32_t backgroundInterval = 2000;
    int32_t backgroundIntervalMax = 5000;

    ConfigResponse Clone() const { return *this; }
    // Throws std::runtime_error for text that is not a JSON object.
    static ConfigResponse Parse(const std::string& text);
    void FromJson(const nlohmann::json& j);
};
