// Reading JSON from outside without letting its shape hurt the process: bounded nesting.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// Deeper documents are refused before any parser or recursive walk sees them: a body of a
// hundred thousand "[" would otherwise overflow the stack of whatever walks it.
constexpr size_t kMaxJsonDepth = 64;

// True when no array or object in the text nests deeper than `maxDepth`. Counts brackets
// outside strings, so it answers for any text, JSON or not.
bool JsonNestingWithin(std::string_view text, size_t maxDepth = kMaxJsonDepth);

// The text read as JSON, or nothing (with `why` set) when it is not JSON or nests too deep.
std::optional<nlohmann::json> ParseBoundedJson(std::string_view text, std::string* why = nullptr);
