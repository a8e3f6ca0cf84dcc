// Clock of the services, with ISO 8601 reading and writing of its own (the services share no
// code with the game, so each side's reading of the wire format checks the other's).
#include "services/ServicesClock.h"

#include <cstdio>

namespace {

using namespace std::chrono;

bool ReadDigits(std::string_view text, size_t& at, size_t count, int& value) {
    if (at + count > text.size()) return false;
    value = 0;
    for (size_t i = 0; i < count; ++i) {
        char c = text[at + i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    at += count;
    return true;
}

bool Expect(std::string_view text, size_t& at, char c) {
    if (at >= text.size() || text[at] != c) return false;
    ++at;
    return true;
}

}  // namespace

ServicesClock::TimePoint ServicesClock::Now() const {
    std::lock_guard lock(mutex_);
    return fixed_ ? *fixed_ : system_clock::now();
}

void ServicesClock::SetFixed(std::optional<TimePoint> instant) {
    std::lock_guard lock(mutex_);
    fixed_ = instant;
}

std::optional<ServicesClock::TimePoint> ServicesClock::Fixed() const {
    std::lock_guard lock(mutex_);
    return fixed_;
}

std::string ServicesClock::FormatIso(TimePoint instant) {
    auto micros = time_point_cast<microseconds>(instant);
    auto day = floor<days>(micros);
    year_month_day date{day};
    hh_mm_ss<microseconds> time{micros - day};
    char text[48];
    std::snprintf(text, sizeof(text), "%04d-%02u-%02uT%02d:%02d:%02d.%06lld+00:00",
                  static_cast<int>(date.year()), static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(time.hours().count()),
                  static_cast<int>(time.minutes().count()),
                  static_cast<int>(time.seconds().count()),
                  static_cast<long long>(time.subseconds().count()));
    return text;
}

std::optional<ServicesClock::TimePoint> ServicesClock::ParseIso(std::string_view text) {
    size_t at = 0;
    int y, mo, d, h, mi, s;
    if (!ReadDigits(text, at, 4, y) || !Expect(text, at, '-') || !ReadDigits(text, at, 2, mo) ||
        !Expect(text, at, '-') || !ReadDigits(text, at, 2, d))
        return std::nullopt;
    if (at >= text.size() || (text[at] != 'T' && text[at] != ' ')) return std::nullopt;
    ++at;
    if (!ReadDigits(text, at, 2, h) || !Expect(text, at, ':') || !ReadDigits(text, at, 2, mi) ||
        !Expect(text, at, ':') || !ReadDigits(text, at, 2, s))
        return std::nullopt;
    long long nanos = 0;
    if (at < text.size() && text[at] == '.') {
        ++at;
        size_t digits = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9') {
            if (digits < 9) nanos = nanos * 10 + (text[at] - '0');
            ++digits;
            ++at;
        }
        if (digits == 0 || digits > 9) return std::nullopt;
        for (size_t i = digits; i < 9; ++i) nanos *= 10;
    }
    int offsetMinutes = 0;
    if (at < text.size()) {
        char sign = text[at];
        if (sign == 'Z') {
            ++at;
        } else if (sign == '+' || sign == '-') {
            ++at;
            int oh, om;
            if (!ReadDigits(text, at, 2, oh)) return std::nullopt;
            if (at < text.size() && text[at] == ':') ++at;
            if (!ReadDigits(text, at, 2, om) || oh > 23 || om > 59) return std::nullopt;
            offsetMinutes = (sign == '+' ? 1 : -1) * (oh * 60 + om);
        } else {
            return std::nullopt;
        }
    }
    if (at != text.size()) return std::nullopt;
    year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    if (!date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
    auto instant = sys_days{date} + hours{h} + minutes{mi} + seconds{s} - minutes{offsetMinutes};
    return time_point_cast<system_clock::duration>(instant + nanoseconds{nanos});
}
