/*
 * Writes the three lists as one JSON object and reads them back. Reading parses without
 * exceptions, then sends each list through one shared reader that checks an entry before
 * converting it. The first fault ends the work, so the caller gets either complete lists or
 * nothing and the reason.
 */
#include "core/data/SerializedPrefs.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace {
using ordered = nlohmann::ordered_json;

// `check` decides whether a value fits the list's kind, and `read` converts it afterwards. Entries
// go into `out` as they pass, so on false it may hold those before the bad one; FromJson drops the
// whole result then. Entry numbers in the reason count from 0.
template <class Pref, class Check, class Read>
bool ReadList(const nlohmann::json& document, const char* name, bool required,
              std::vector<Pref>& out, Check check, Read read, std::string* why) {
    auto list = document.find(name);
    if (list == document.end()) {
        if (!required) return true;
        if (why) *why = std::string("\"") + name + "\" is missing";
        return false;
    }
    if (!list->is_array()) {
        if (why) *why = std::string("\"") + name + "\" is not a list";
        return false;
    }
    for (size_t i = 0; i < list->size(); ++i) {
        const auto& entry = (*list)[i];
        auto key = entry.is_object() ? entry.find("Key") : entry.end();
        auto value = entry.is_object() ? entry.find("Value") : entry.end();
        // The order of the tests matters: each iterator is compared with the end before it is
        // followed, and the key is known to be a string before its text is taken.
        if (!entry.is_object() || key == entry.end() || !key->is_string() ||
            key->get<std::string>().empty() || value == entry.end() || !check(*value)) {
            if (why)
                *why = std::string("entry ") + std::to_string(i) + " of \"" + name +
                       "\" is not a key with a value of its kind";
            return false;
        }
        Pref pref;
        pref.Key = key->get<std::string>();
        pref.Value = read(*value);
        out.push_back(std::move(pref));
    }
    return true;
}
}  // namespace

std::string SerializedPrefs::ToJson() const {
    // The ordered kind of JSON object keeps the order of insertion, which puts "Key" before
    // "Value" and the lists in the order assigned below; the default kind would sort the names.
    ordered document = ordered::object();
    ordered ints = ordered::array(), floats = ordered::array(), strings = ordered::array();
    for (const auto& p : IntegerPrefs) ints.push_back({{"Key", p.Key}, {"Value", p.Value}});
    for (const auto& p : FloatPrefs) floats.push_back({{"Key", p.Key}, {"Value", p.Value}});
    for (const auto& p : StringPrefs) strings.push_back({{"Key", p.Key}, {"Value", p.Value}});
    document["IntegerPrefs"] = std::move(ints);
    document["FloatPrefs"] = std::move(floats);
    document["StringPrefs"] = std::move(strings);
    return document.dump(4);
}

std::optional<SerializedPrefs> SerializedPrefs::FromJson(const std::string& text,
                                                         std::string* why) {
    // With the last argument false, malformed text gives a discarded value instead of an
    // exception.
    nlohmann::json document = nlohmann::json::parse(text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        if (why) *why = "the document is not a JSON object";
        return std::nullopt;
    }
    SerializedPrefs prefs;
    // The parser keeps non-negative integers as unsigned, so those are compared first and a huge
    // one is never squeezed into int64_t. 2147483647 passes, 2147483648 does not, -2147483648
    // passes by the signed branch, and 3.0 is refused as a float.
    auto isInt32 = [](const nlohmann::json& v) {
        if (v.is_number_unsigned()) return v.get<uint64_t>() <= std::numeric_limits<int32_t>::max();
        if (!v.is_number_integer()) return false;
        const int64_t n = v.get<int64_t>();
        return n >= std::numeric_limits<int32_t>::min() && n <= std::numeric_limits<int32_t>::max();
    };
    // The chain stops at the first list that fails, so `why` names that fault and no later one
    // replaces it.
    bool ok =
        ReadList(
            document, "IntegerPrefs", true, prefs.IntegerPrefs, isInt32,
            [](const nlohmann::json& v) { return static_cast<int32_t>(v.get<int64_t>()); }, why) &&
        ReadList(
            document, "FloatPrefs", false, prefs.FloatPrefs,
            [](const nlohmann::json& v) { return v.is_number(); },
            [](const nlohmann::json& v) { return v.get<float>(); }, why) &&
        ReadList(
            document, "StringPrefs", true, prefs.StringPrefs,
            [](const nlohmann::json& v) { return v.is_string(); },
            [](const nlohmann::json& v) { return v.get<std::string>(); }, why);
    if (!ok) return std::nullopt;
    return prefs;
}
