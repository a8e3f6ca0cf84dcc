// Small helpers of the SDK's service layer: the package name sent with every request, ad-type
// names, and the device's offset from UTC.
#pragma once

#include <optional>
#include <string>

#include "engine/time/DateTime.h"
#include "sdk/Constants.h"

class Utils {
public:
    // The app's package identifier; empty when it cannot be read.
    static std::string GetPackageName();
    // Lower-cased exact match of the known names; nothing for empty or unknown text.
    static std::optional<AdType> GetAdType(const std::string& text);
    // The local zone's offset from UTC at the current instant.
    static TimeSpan GetUtcOffsetNow();
    // Whole hours of that offset as decimal text, truncated toward zero ("5" for UTC+5:30).
    static std::string GetUtcOffsetString();
    static std::string FormatUtcOffset(TimeSpan offset);
    // Escapes a value for a URL path segment or query (RFC 3986 unreserved characters stay).
    static std::string EscapeUrl(const std::string& value);
};
