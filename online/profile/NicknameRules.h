// What a player may be called: the name typed, trimmed, of 1 to 16 characters (code points of
// valid UTF-8), without control characters, with banned words masked. The backend applies the
// same rules to the name it stores.
#pragma once

#include <optional>
#include <string>

namespace NicknameRules {
constexpr size_t kMaxCodePoints = 16;
// The name to keep, or nothing when the text cannot be a name.
std::optional<std::string> Clean(const std::string& typed);
}  // namespace NicknameRules
