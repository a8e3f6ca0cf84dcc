// Remote-configured texts read into records: the built-in text asset of a key, and a guarded
// parse that names the key when a text does not read and falls back to the built-in text.
#pragma once

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/log/Log.h"

namespace RemoteText {

// The app's text asset named `name` ("remote/<name>.txt" under the content folder); "" when
// there is none or the name is not a plain file name.
std::string BuiltIn(const std::string& name);

enum class ParseResult { Empty, Invalid, Record };

// Reads `text` into `record` (a type with FromJson). Empty text: nothing, silently. Text that
// is not JSON or not an object: an error naming `key`.
template <class T>
ParseResult Parse(const std::string& key, const std::string& text, T& record) {
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return ParseResult::Empty;
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        Log::Error("{}: the remote text is not valid JSON", key);
        return ParseResult::Invalid;
    }
    if (!json.is_object()) {
        Log::Error("{}: the remote text is not a JSON object", key);
        return ParseResult::Invalid;
    }
    ContentSource source(key);
    record = T{};
    record.FromJson(json);
    return ParseResult::Record;
}

// The record of `text`; when the text does not read, the record of the key's built-in text;
// nothing when neither gives one (the caller keeps its values).
template <class T>
std::optional<T> Load(const std::string& key, const std::string& text) {
    T record;
    ParseResult result = Parse(key, text, record);
    if (result == ParseResult::Record) return record;
    if (result == ParseResult::Empty) return std::nullopt;
    std::string builtIn = BuiltIn(key);
    if (builtIn == text) return std::nullopt;
    if (Parse(key, builtIn, record) == ParseResult::Record) {
        Log::Warning("{}: using the built-in text instead", key);
        return record;
    }
    return std::nullopt;
}

}  // namespace RemoteText
