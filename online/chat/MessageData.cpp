/*
 * Converts a chat message to and from JSON, both as a JSON value and as text. Reading is tolerant
 * of gaps but strict about kinds: an absent or null member keeps its default, while one of the
 * wrong kind rejects the whole message. Failures come back as an empty optional, and the text form
 * passes through the same checks as the value form.
 */
#include "online/chat/MessageData.h"

#include <limits>

#include <nlohmann/json.hpp>

MessageData::MessageData(std::string userID, std::string username, std::string message,
                         std::string stickerId, int64_t timestamp, int32_t battleDifficulty,
                         std::string battleId)
    : userID(std::move(userID)),
      username(std::move(username)),
      message(std::move(message)),
      stickerId(std::move(stickerId)),
      timestamp(timestamp),
      battleDifficulty(battleDifficulty),
      battleId(std::move(battleId)) {}

// A list made up only of pairs that start with a string becomes a JSON object, not an array.
nlohmann::json MessageData::ToJson() const {
    return {{"userID", userID},       {"username", username},
            {"message", message},     {"stickerId", stickerId},
            {"timestamp", timestamp}, {"battleDifficulty", battleDifficulty},
            {"battleId", battleId}};
}

std::string MessageData::ToJsonText() const {
    // dump throws on text that is not valid UTF-8, so the message's strings must be valid UTF-8.
    return ToJson().dump();
}

std::optional<MessageData> MessageData::FromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::nullopt;
    MessageData m;
    // Pairs the member names with pointers into m, so the loop fills the result in place. Unknown
    // members in the JSON are ignored.
    for (auto [name, field] :
         {std::pair{"userID", &m.userID}, std::pair{"username", &m.username},
          std::pair{"message", &m.message}, std::pair{"stickerId", &m.stickerId},
          std::pair{"battleId", &m.battleId}}) {
        auto it = json.find(name);
        if (it == json.end() || it->is_null()) continue;
        if (!it->is_string()) return std::nullopt;
        *field = it->get<std::string>();
    }
    if (auto it = json.find("timestamp"); it != json.end() && !it->is_null()) {
        // Accepts integers only: 5 passes, while 5.0 is a floating-point number in JSON and
        // rejects the message.
        if (!it->is_number_integer()) return std::nullopt;
        m.timestamp = it->get<int64_t>();
    }
    if (auto it = json.find("battleDifficulty"); it != json.end() && !it->is_null()) {
        if (!it->is_number_integer()) return std::nullopt;
        const int64_t d = it->get<int64_t>();
        // Checked at 64 bits before narrowing: 2147483648 is refused instead of turning into a
        // negative difficulty.
        if (d < std::numeric_limits<int32_t>::min() || d > std::numeric_limits<int32_t>::max())
            return std::nullopt;
        m.battleDifficulty = static_cast<int32_t>(d);
    }
    return m;
}

std::optional<MessageData> MessageData::FromJsonText(const std::string& text) {
    // The false turns off exceptions; malformed text yields a discarded value, which the next line
    // checks.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return FromJson(json);
}
