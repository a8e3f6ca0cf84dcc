// The user's decimal separator, and shortest round-trip doubles written with it.
#include "engine/localization/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <mutex>

namespace {
// Keeps one decimal mark behind a mutex: the first request reads it from the injected locale or
// the environment, and later calls reuse it until SetUserLocale clears it. Numbers are first
// written with a dot, then that mark is swapped in.
std::mutex mutex;
std::optional<char> separator;
std::optional<std::locale> injected;

char SeparatorOf(const std::locale& locale) {
    if (!std::has_facet<std::numpunct<char>>(locale)) return '.';
    return std::use_facet<std::numpunct<char>>(locale).decimal_point();
}

char ReadSeparator() {
    // Runs with the mutex already held by DecimalSeparator, so it must not lock it again.
    if (injected) return SeparatorOf(*injected);
    try {
        return SeparatorOf(std::locale(""));
    } catch (const std::exception&) {
        // LANG names a locale this system does not have.
        return '.';
    }
}
}  // namespace

char NumberFormat::DecimalSeparator() {
    std::lock_guard lock(mutex);
    if (!separator) separator = ReadSeparator();
    return *separator;
}

std::string NumberFormat::ShortestRoundTrip(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    std::string text(buffer, ec == std::errc() ? end : buffer);
    char mark = DecimalSeparator();
    // to_chars ignores locales, so 0.5 arrives with a dot and becomes 0,5 when the mark is a
    // comma.
    if (mark != '.')
        for (char& c : text)
            if (c == '.') c = mark;
    return text;
}

void NumberFormat::SetUserLocale(std::optional<std::locale> locale) {
    std::lock_guard lock(mutex);
    injected = std::move(locale);
    separator.reset();
}
