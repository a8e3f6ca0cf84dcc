// Reading the members of the battle's content records: a member that is missing or of the
// wrong kind gives the fallback, so a designer's typo never stops a battle from loading.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Vector.h"

namespace json_fields {
using json = nlohmann::json;

inline float Num(const json& j, const char* name, float fallback) {
    auto it = j.find(name);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

inline int Int(const json& j, const char* name, int fallback) {
    auto it = j.find(name);
    return it != j.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

inline bool Bool(const json& j, const char* name, bool fallback) {
    auto it = j.find(name);
    return it != j.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

inline std::string Str(const json& j, const char* name, const std::string& fallback = "") {
    auto it = j.find(name);
    return it != j.end() && it->is_string() ? it->get<std::string>() : fallback;
}

// [x, y] or [x, y, z].
inline Vector3 Vec(const json& j, const char* name, Vector3 fallback) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_array() || it->size() < 2) return fallback;
    for (auto& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(),
            it->size() > 2 ? (*it)[2].get<float>() : 0.0f};
}

// [width, height].
inline Vector2 Size(const json& j, const char* name, Vector2 fallback) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_array() || it->size() < 2 || !(*it)[0].is_number() ||
        !(*it)[1].is_number())
        return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>()};
}

// [r, g, b] or [r, g, b, a].
inline Color Col(const json& j, const char* name, Color fallback) {
    auto it = j.find(name);
    if (it == j.end() || !it->is_array() || it->size() < 3) return fallback;
    for (auto& v : *it)
        if (!v.is_number()) return fallback;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
            it->size() > 3 ? (*it)[3].get<float>() : 1.0f};
}
}  // namespace json_fields
