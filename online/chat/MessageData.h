// One world-chat message: the database record's seven members, and the JSON text a message is
// stored as on the device.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

struct MessageData {
    std::string userID;
    std::string username;
    // Empty for a sticker message.
    std::string message;
    // Empty for a text message.
    std::string stickerId;
    // Unix milliseconds, UTC.
    int64_t timestamp = 0;
    int32_t battleDifficulty = 0;
    std::string battleId;

    MessageData() = default;
    MessageData(std::string userID, std::string username, std::string message,
                std::string stickerId, int64_t timestamp, int32_t battleDifficulty,
                std::string battleId);

    bool operator==(const MessageData&) const = default;

    // The seven members, each under its own name.
    nlohmann::json ToJson() const;
    std::string ToJsonText() const;
    // A JSON object whose members that are present have their kind (texts, a 64-bit and a
    // 32-bit integer; absent texts read empty, an absent time 0); nothing for anything else.
    static std::optional<MessageData> FromJson(const nlohmann::json& json);
    static std::optional<MessageData> FromJsonText(const std::string& text);
};
