// The cloud save's document: the store's values in three lists by kind, each entry a key and
// its value, written as indented JSON ("IntegerPrefs", "FloatPrefs", "StringPrefs", each entry
// "Key" then "Value"). There is no version field.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct BasePref {
    std::string Key;
};
struct IntegerPref : BasePref {
    int32_t Value = 0;
};
struct FloatPref : BasePref {
    float Value = 0;
};
struct StringPref : BasePref {
    std::string Value;
};

struct SerializedPrefs {
    std::vector<IntegerPref> IntegerPrefs;
    std::vector<FloatPref> FloatPrefs;
    std::vector<StringPref> StringPrefs;

    std::string ToJson() const;
    // The whole document checked before anything is used: an object whose "IntegerPrefs" and
    // "StringPrefs" (and "FloatPrefs", when present) are lists of {"Key": non-empty text,
    // "Value": a value of the list's kind, integers within 32 bits}. Nothing, with the reason,
    // for anything else.
    static std::optional<SerializedPrefs> FromJson(const std::string& text, std::string* why);
};
