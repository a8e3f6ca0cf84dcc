// The services' notion of now: the machine's UTC clock, or a pinned instant for tests.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

class ServicesClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The pinned instant when one is set, else the machine's clock.
    TimePoint Now() const;
    void SetFixed(std::optional<TimePoint> instant);
    std::optional<TimePoint> Fixed() const;

    // "2026-12-26T08:11:10.123456+00:00": UTC, always six fractional digits.
    static std::string FormatIso(TimePoint instant);
    // ISO 8601 date and time: "T" or a blank between them, 0 to 9 fractional digits, and "Z",
    // "+hh:mm", "-hh:mm", "+hhmm" or nothing (UTC) after them. Impossible dates fail.
    static std::optional<TimePoint> ParseIso(std::string_view text);

private:
    mutable std::mutex mutex_;
    std::optional<TimePoint> fixed_;
};
