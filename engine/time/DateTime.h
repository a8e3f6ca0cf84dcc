// Calendar dates and times as 100 ns ticks since 0001-01-01, with the save's round-trip text form.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A signed length of time in 100 ns ticks.
class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}
    // Days, hours, minutes, seconds and milliseconds added up; saturates instead of overflowing.
    TimeSpan(int64_t days, int64_t hours, int64_t minutes, int64_t seconds,
             int64_t milliseconds = 0);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // The double forms round to the nearest tick and saturate at the 64-bit range.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    constexpr int64_t Ticks() const { return ticks_; }
    // Whole components, truncated towards zero, so -1.5 h has Hours() -1 and Minutes() -30.
    constexpr int32_t Days() const { return static_cast<int32_t>(ticks_ / TicksPerDay); }
    constexpr int32_t Hours() const { return static_cast<int32_t>(ticks_ / TicksPerHour % 24); }
    constexpr int32_t Minutes() const { return static_cast<int32_t>(ticks_ / TicksPerMinute % 60); }
    constexpr int32_t Seconds() const { return static_cast<int32_t>(ticks_ / TicksPerSecond % 60); }
    constexpr int32_t Milliseconds() const {
        return static_cast<int32_t>(ticks_ / TicksPerMillisecond % 1000);
    }
    double TotalDays() const { return static_cast<double>(ticks_) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks_) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks_) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks_) / TicksPerSecond; }
    double TotalMilliseconds() const { return static_cast<double>(ticks_) / TicksPerMillisecond; }

    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan operator-() const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    int64_t ticks_ = 0;
};

enum class DateTimeKind { Unspecified, Utc, Local };

// A point on the proleptic Gregorian calendar from year 1 to 9999. The kind says how to read
// the wall-clock value; comparisons and differences use the ticks alone and ignore the kind.
class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31T23:59:59.9999999
    // Ticks of 1970-01-01T00:00:00.
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;

    // The minimum value: year 1, Unspecified; the save reads it as "unset".
    constexpr DateTime() = default;
    // Invalid components (month 13, 30 February, hour 24) log an error and give MinValue.
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static constexpr DateTime MinValue() { return DateTime(); }
    static constexpr DateTime MaxValue() {
        return DateTime(MaxTicks, DateTimeKind::Unspecified, RawTag{});
    }
    // Ticks outside 0..MaxTicks are clamped (and logged).
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    static DateTime UtcNow();
    // The machine's local time (its zone as the C library knows it).
    static DateTime Now();
    // Today's local date at 00:00.
    static DateTime Today();

    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12 or a year outside 1..9999.
    static int DaysInMonth(int year, int month);
    static bool IsValid(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                        int millisecond = 0);

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const {
        return static_cast<int>(ticks_ / TimeSpan::TicksPerMillisecond % 1000);
    }
    // 0 = Sunday ... 6 = Saturday.
    int DayOfWeek() const { return static_cast<int>((ticks_ / TimeSpan::TicksPerDay + 1) % 7); }
    // 1 for 1 January.
    int DayOfYear() const;
    // The same kind at 00:00.
    DateTime Date() const;
    TimeSpan TimeOfDay() const { return TimeSpan(ticks_ % TimeSpan::TicksPerDay); }
    constexpr int64_t Ticks() const { return ticks_; }
    constexpr DateTimeKind Kind() const { return kind_; }

    // Unspecified reads as local time here and as UTC in ToLocalTime.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // The local zone's offset from UTC at this wall-clock time (an Unspecified value is read as
    // local); zero for a Utc value.
    TimeSpan LocalOffset() const;

    // Results beyond the calendar clamp to MinValue/MaxValue (and log) rather than overflow.
    // The double forms round to the nearest tick.
    DateTime AddTicks(int64_t ticks) const;
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddDays(double days) const;
    DateTime AddHours(double hours) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMilliseconds(double milliseconds) const;
    // The day is clamped to the length of the resulting month (31 Jan + 1 month = 28/29 Feb).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const;

    DateTime operator+(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime operator-(TimeSpan span) const;
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    TimeSpan operator-(const DateTime& other) const { return TimeSpan(ticks_ - other.ticks_); }
    bool operator==(const DateTime& other) const { return ticks_ == other.ticks_; }
    std::strong_ordering operator<=>(const DateTime& other) const {
        return ticks_ <=> other.ticks_;
    }

    // "O" (or "o"): the round-trip form "yyyy-MM-ddTHH:mm:ss.fffffff" followed by "Z" for Utc,
    // the local offset "+hh:mm"/"-hh:mm" for Local and nothing for Unspecified. Any other
    // text is a custom pattern for Format.
    std::string ToString(std::string_view format = "O") const;
    // Custom pattern: yyyy (yy: two digits), MM/M, dd/d, HH/H, mm/m, ss/s, f..fffffff (the
    // first 1 to 7 digits of the fraction); text in single quotes and a character after a
    // backslash are copied as they are, as is every other character.
    std::string Format(std::string_view pattern) const;

    // Exact parse of the "O" form: seven fractional digits, then nothing (Unspecified), "Z"
    // (Utc) or an offset, which keeps the instant and gives it as local time (Local).
    static std::optional<DateTime> ParseRoundTrip(std::string_view text);
    // Lenient ISO 8601: "yyyy-MM-dd", optionally followed by "T" or a blank and "HH:mm",
    // ":ss", a fraction of 1 to 7 digits and a zone ("Z", "+hh:mm", "+hhmm", "+hh"). Blanks
    // around the text are ignored. The kind follows the round-trip rule above.
    static std::optional<DateTime> Parse(std::string_view text);

    // The save's point-in-time text: absent or unreadable text reads as MinValue ("unset").
    static DateTime ReadStored(std::string_view text);
    std::string ToStored() const { return ToString("O"); }

private:
    struct RawTag {};
    constexpr DateTime(int64_t ticks, DateTimeKind kind, RawTag) : ticks_(ticks), kind_(kind) {}
    static DateTime Clamped(int64_t ticks, DateTimeKind kind, const char* operation);
    void Civil(int& year, int& month, int& day) const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};
