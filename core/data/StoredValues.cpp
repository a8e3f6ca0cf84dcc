/*
 * Turns flags, 64-bit numbers, dates and id lists into the integers and text that KeyValueStore
 * holds, and back. Reading a flag or number from text is strict: what does not parse in full is
 * logged and replaced by the caller's default, while an id list loses only its bad parts.
 */
#include "core/data/StoredValues.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"

namespace {
std::string Trimmed(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    // Blank text leaves b equal to e, which gives an empty string.
    return s.substr(b, e - b);
}

bool EqualsIgnoreCase(const std::string& a, const char* b) {
    // Only `a` is lowered, so `b` has to be given in lower case. The lambda takes unsigned char
    // because tolower is undefined for negative values other than EOF.
    std::string lower = a;
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == b;
}
}  // namespace

bool StoredValues::GetIntBool(const std::string& key, bool def) {
    // Only 1 reads as true: a stored 2 is false even when `def` is true.
    return KeyValueStore::GetInt(key, def ? 1 : 0) == 1;
}

void StoredValues::SetIntBool(const std::string& key, bool value) {
    KeyValueStore::SetInt(key, value ? 1 : 0);
}

bool StoredValues::GetTextBool(const std::string& key, bool def) {
    // An absent key returns here, so the error below is logged only for a key that exists. A
    // stored " TRUE " reads as true, while "1" is neither word and gives `def`.
    if (!KeyValueStore::HasKey(key)) return def;
    std::string text = Trimmed(KeyValueStore::GetString(key, def ? "True" : "False"));
    if (EqualsIgnoreCase(text, "true")) return true;
    if (EqualsIgnoreCase(text, "false")) return false;
    Log::Error("stored flag {} is not True or False ('{}'); reading it as {}", key, text, def);
    return def;
}

void StoredValues::SetTextBool(const std::string& key, bool value) {
    KeyValueStore::SetString(key, value ? "True" : "False");
}

int64_t StoredValues::GetInt64(const std::string& key, int64_t def) {
    // The default takes the same path as text, so an absent key parses back to `def` and logs
    // nothing.
    std::string text = KeyValueStore::GetString(key, std::to_string(def));
    int64_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end is checked too: "12a" would
    // otherwise read as 12. A leading space, a plus sign or a number beyond 64 bits is refused as
    // well.
    if (error != std::errc() || end != text.data() + text.size()) {
        Log::Error("stored number {} is not a decimal integer ('{}'); reading it as {}", key, text,
                   def);
        return def;
    }
    return value;
}

void StoredValues::SetInt64(const std::string& key, int64_t value) {
    KeyValueStore::SetString(key, std::to_string(value));
}

DateTime StoredValues::GetDate(const std::string& key) {
    return DateTime::ReadStored(KeyValueStore::GetString(key, ""));
}

void StoredValues::SetDate(const std::string& key, const DateTime& value) {
    KeyValueStore::SetString(key, value.ToStored());
}

std::vector<int> StoredValues::ParseIdList(const std::string& text) {
    std::vector<int> ids;
    size_t start = 0;
    // Each round takes the part up to the next comma. "3, x,,7" gives 3 and 7: "x" is logged, and
    // the empty part is passed over silently. Order and duplicates are kept.
    while (start <= text.size()) {
        size_t comma = text.find(',', start);
        std::string part = Trimmed(
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        int id = 0;
        auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        if (!part.empty() && error == std::errc() && end == part.data() + part.size())
            ids.push_back(id);
        else if (!part.empty())
            Log::Error("skipping '{}' in the id list '{}': not a number", part, text);
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// No ids give empty text, which ParseIdList reads back as an empty list.
std::string StoredValues::JoinIdList(const std::vector<int>& ids) {
    std::string out;
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i) out += ",";
        out += std::to_string(ids[i]);
    }
    return out;
}
