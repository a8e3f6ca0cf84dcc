// Bare JSON arrays of records, read and written through a one-member wrapper object
// {"Items": [...]}, the only form the engine's JSON reader takes a list of records in.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"

namespace JsonHelper {

template <class T>
struct Wrapper {
    std::vector<T> Items;

    void FromJson(const nlohmann::json& j) { ReadField(j, "Items", Items); }
};

// Wraps the text of a JSON array as {"Items": <text>} and reads it. Text that does not parse
// (or is not an array) is a logged error and gives an empty list, never an exception; an entry
// that is not a record of T keeps its place with T's defaults, as every list read does.
template <class T>
std::vector<T> ArrayFromJson(const std::string& json) {
    const std::string wrapped = "{ \"Items\": " + json + "}";
    const nlohmann::json j = nlohmann::json::parse(wrapped, nullptr, false);
    const auto items = j.is_object() ? j.find("Items") : j.end();
    if (j.is_discarded() || items == j.end() || !items->is_array()) {
        Log::Error("JsonHelper: the text is not a JSON array");
        return {};
    }
    Wrapper<T> wrapper;
    wrapper.FromJson(j);
    return std::move(wrapper.Items);
}

// Writes {"Items": [...]} with each record's ToJson().
template <class T>
std::string ArrayToJsonString(const std::vector<T>& array) {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    for (const T& item : array) items.push_back(item.ToJson());
    nlohmann::ordered_json wrapper;
    wrapper["Items"] = std::move(items);
    return wrapper.dump();
}

}  // namespace JsonHelper
