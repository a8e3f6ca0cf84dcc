// Designer data: text and JSON files under the content folder, read into plain records.
#pragma once

#include "engine/log/Log.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

// Where to look for the content folder, in this order: the command line's folder, the
// environment's, the installed layout beside the executable, then a "content/" found walking
// up from the executable's folder and then from the current folder.
struct ContentSearch {
    std::optional<std::filesystem::path> commandLine;  // --content-dir
    std::optional<std::filesystem::path> environment;  // LANE_BATTLE_CONTENT_DIR
    std::filesystem::path executableFolder;
    std::filesystem::path currentFolder;

    // This process's: no command line, the environment variable when set and not empty.
    static ContentSearch FromProcess();
};

class Content {
public:
    // Names a content folder given by hand.
    static constexpr const char* kDirEnvironment = "LANE_BATTLE_CONTENT_DIR";
    // A content folder holds this file, so that a stray "content/" is never taken for it.
    static constexpr const char* kMarkerFile = ".content-root";
    // Under the install prefix, beside "bin/".
    static constexpr const char* kInstalledPath = "share/lane-battle/content";

    // Overrides where content is read from (tests, tools); an empty path goes back to finding it.
    static void SetRoot(const std::filesystem::path& root);
    // The content folder: the one set, else the one Locate finds for this process; with none
    // found, an error is logged and "content/" under the current folder is used.
    static std::filesystem::path Root();
    // The first content folder of `search`. A folder named on the command line or in the
    // environment must be one (it is never passed over for another); nothing found, or a named
    // folder that is not one, gives nothing with `error` saying so in one line.
    static std::optional<std::filesystem::path> Locate(const ContentSearch& search,
                                                       std::string& error);

    // A file's text; a missing or unreadable file is a logged error naming it.
    static std::optional<std::string> ReadText(const std::filesystem::path& relativePath);
    // A file's JSON (comments allowed); text that does not parse is a logged error naming the
    // file and the position, never an exception.
    static std::optional<nlohmann::json> ReadJson(const std::filesystem::path& relativePath);
    // A file read into T: a record with `void FromJson(const nlohmann::json&)`, or any value
    // ReadField understands (a list of records, a map, a number...). Nothing on failure.
    template <class T>
    static std::optional<T> Load(const std::filesystem::path& relativePath);
};

// Names the data being read (a content file, a remote-configuration key) in the warnings that
// ReadField gives while this object lives on the current thread.
class ContentSource {
public:
    explicit ContentSource(std::string name);
    ~ContentSource();
    ContentSource(const ContentSource&) = delete;
    ContentSource& operator=(const ContentSource&) = delete;

private:
    std::string previous_;
};

namespace content_detail {

template <class T>
concept JsonRecord = requires(T& t, const nlohmann::json& j) {
    t.FromJson(j);
};

template <class T>
struct IsVector : std::false_type {};
template <class U, class A>
struct IsVector<std::vector<U, A>> : std::true_type {};

template <class T>
struct IsOptional : std::false_type {};
template <class U>
struct IsOptional<std::optional<U>> : std::true_type {};

template <class T>
struct IsStringMap : std::false_type {};
template <class U, class C, class A>
struct IsStringMap<std::map<std::string, U, C, A>> : std::true_type {};
template <class U, class H, class E, class A>
struct IsStringMap<std::unordered_map<std::string, U, H, E, A>> : std::true_type {};

// The member path being read ("units[2].hp"), kept per thread for the warnings.
class FieldScope {
public:
    explicit FieldScope(std::string_view name);
    explicit FieldScope(size_t index);
    ~FieldScope();
    FieldScope(const FieldScope&) = delete;
    FieldScope& operator=(const FieldScope&) = delete;

private:
    size_t previousLength_;
};

void WarnWrongType(const char* expected, const nlohmann::json& found);
void WarnOutOfRange(const nlohmann::json& found);
void ErrorRecordFailed(const char* what);

template <class T>
bool ReadValue(const nlohmann::json& j, T& out);

template <class T>
bool IntegerInRange(int64_t v) {
    if constexpr (std::is_unsigned_v<T>) {
        return v >= 0 && static_cast<uint64_t>(v) <= std::numeric_limits<T>::max();
    } else {
        return v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max();
    }
}

template <class T>
bool ReadInteger(const nlohmann::json& j, T& out) {
    int64_t v = 0;
    if (j.is_number_unsigned()) {
        const auto u = j.get<uint64_t>();
        if (u > static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            WarnOutOfRange(j);
            return false;
        }
        out = static_cast<T>(u);
        return true;
    } else if (j.is_number_integer()) {
        v = j.get<int64_t>();
    } else if (j.is_number_float() && std::fabs(j.get<double>()) <= 9007199254740992.0 &&
               j.get<double>() == std::trunc(j.get<double>())) {
        // Tools that write every number as a float still mean 5 by 5.0.
        v = static_cast<int64_t>(j.get<double>());
    } else {
        WarnWrongType("an integer", j);
        return false;
    }
    if (!IntegerInRange<T>(v)) {
        WarnOutOfRange(j);
        return false;
    }
    out = static_cast<T>(v);
    return true;
}

template <class T>
bool ReadValue(const nlohmann::json& j, T& out) {
    if constexpr (std::is_same_v<T, nlohmann::json>) {
        out = j;
        return true;
    } else if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) {
            WarnWrongType("true or false", j);
            return false;
        }
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(j, out);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) {
            WarnWrongType("a number", j);
            return false;
        }
        out = static_cast<T>(j.get<double>());
        return true;
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        if (!ReadInteger(j, raw)) return false;
        out = static_cast<T>(raw);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) {
            WarnWrongType("a text", j);
            return false;
        }
        out = j.get<std::string>();
        return true;
    } else if constexpr (IsOptional<T>::value) {
        if (j.is_null()) {
            out.reset();
            return true;
        }
        typename T::value_type value{};
        if (out) value = *out;
        if (!ReadValue(j, value)) return false;
        out = std::move(value);
        return true;
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) {
            WarnWrongType("a list", j);
            return false;
        }
        T result;
        result.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            FieldScope scope(i);
            // A bad entry keeps its place with a default value, so indices still line up.
            typename T::value_type element{};
            ReadValue(j[i], element);
            result.push_back(std::move(element));
        }
        out = std::move(result);
        return true;
    } else if constexpr (IsStringMap<T>::value) {
        if (!j.is_object()) {
            WarnWrongType("an object of named entries", j);
            return false;
        }
        T result;
        for (auto it = j.begin(); it != j.end(); ++it) {
            FieldScope scope(it.key());
            typename T::mapped_type element{};
            if (ReadValue(it.value(), element)) result.emplace(it.key(), std::move(element));
        }
        out = std::move(result);
        return true;
    } else if constexpr (JsonRecord<T>) {
        if (!j.is_object()) {
            WarnWrongType("an object", j);
            return false;
        }
        try {
            out.FromJson(j);
        } catch (const std::exception& e) {
            ErrorRecordFailed(e.what());
            return false;
        }
        return true;
    } else {
        static_assert(sizeof(T) == 0, "ReadField: this type has no JSON reading");
    }
}

}  // namespace content_detail

// Reads member `name` of `j` into `field`. A missing member keeps the field's value (its
// default); a member of the wrong type keeps it too and logs a warning naming the field.
template <class T>
void ReadField(const nlohmann::json& j, const char* name, T& field) {
    if (!j.is_object()) return;
    const auto it = j.find(name);
    if (it == j.end()) return;
    content_detail::FieldScope scope(name);
    // Read into a copy so that a failure halfway through a nested record changes nothing.
    T value = field;
    if (content_detail::ReadValue(*it, value)) field = std::move(value);
}

template <class T>
std::optional<T> Content::Load(const std::filesystem::path& relativePath) {
    std::optional<nlohmann::json> json = ReadJson(relativePath);
    if (!json) return std::nullopt;
    ContentSource source(relativePath.generic_string());
    T value{};
    if (!content_detail::ReadValue(*json, value)) {
        Log::Error("Content: '{}' does not hold the expected data", relativePath.generic_string());
        return std::nullopt;
    }
    return value;
}
