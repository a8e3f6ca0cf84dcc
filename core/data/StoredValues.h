// The store's conventions for values beyond plain integers, floats and text: booleans as
// integers 1/0 or as "True"/"False", 64-bit counts as decimal text, points in time as
// round-trip text, and id lists joined with ",".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

class StoredValues {
public:
    static bool GetIntBool(const std::string& key, bool def);
    static void SetIntBool(const std::string& key, bool value);
    static bool GetTextBool(const std::string& key, bool def);
    static void SetTextBool(const std::string& key, bool value);
    // A value that is not a decimal 64-bit number reads as `def`, with a logged error.
    static int64_t GetInt64(const std::string& key, int64_t def = 0);
    static void SetInt64(const std::string& key, int64_t value);
    // Absent or unreadable text reads as the minimum date (unset).
    static DateTime GetDate(const std::string& key);
    static void SetDate(const std::string& key, const DateTime& value);
    static std::vector<int> ParseIdList(const std::string& text);
    static std::string JoinIdList(const std::vector<int>& ids);
};
