// Calendar arithmetic on ticks, local-zone conversion through the C library, and the text forms.
#include "engine/time/DateTime.h"

#include "engine/time/DeviceClock.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>

namespace {

// Keeps a moment as one tick count and works out calendar fields, zone shifts and text from it on
// demand. Dates enter through DaysFromCivil and come back through CivilFromDays; both count from
// 1970, so this constant moves between their day count and the origin of the ticks. Shifts that
// may leave the calendar end in Clamped, after the saturating helpers have kept the 64-bit sums
// from wrapping. Both parsers read with Reader and finish in Compose, which checks the fields
// before it builds a value.
constexpr int64_t DaysFrom0001To1970 = 719'162;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil algorithms).
int64_t DaysFromCivil(int64_t y, int m, int d) {
    // The year is counted from March, so January and February belong to the year before and a leap
    // day falls at the very end.
    y -= m <= 2;
    // Division truncates towards zero, so negative years are shifted first to land in the era
    // below: -1 gives -400 / 400 = -1, not 0.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    // (153 * n + 2) / 5 is the number of days before the n-th month after March: 0 for March, 31
    // for April, 61 for May.
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // An era of 400 years has 146,097 days, and 719,468 days lie between 0000-03-01 and
    // 1970-01-01. For 1970-01-01 itself the year is 1969, era 4, and 584,388 + 135,080 - 719,468
    // gives 0.
    return era * 146'097 + doe - 719'468;
}

// The inverse of DaysFromCivil, with the same March-based years and 400-year eras; the two must
// change together.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719'468;
    const int64_t era = (z >= 0 ? z : z - 146'096) / 146'097;
    const int64_t doe = z - era * 146'097;
    // The corrections take the leap days out so that dividing by 365 gives a year from 0 to 399.
    // The last term matters only on the final day of an era: without it, day 146,096 would come
    // out as year 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36'524 - doe / 146'096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    // Undoes the March-based year: January and February go back to the following calendar year.
    year = static_cast<int>(yoe + era * 400 + (month <= 2));
}

// Rounds down where plain division rounds towards zero: -1 / 12 gives -1 here, not 0. Times before
// 1970 and month sums depend on it.
int64_t FloorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
    return q;
}

// The local zone's offset in seconds at a UTC instant given in seconds since 1970.
int64_t OffsetAtUtc(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm tm{};
    // localtime_r fills the caller's own struct, so threads do not share a result buffer. If the
    // conversion fails, local time is taken to equal UTC.
    if (localtime_r(&t, &tm) == nullptr) return 0;
    // Positive east of Greenwich, and daylight saving is already included.
    return tm.tm_gmtoff;
}

// Rounds down, so one tick before 1970 belongs to second -1 and not to second 0.
int64_t UnixSecondsOf(int64_t ticks) {
    return FloorDiv(ticks - DateTime::UnixEpochTicks, TimeSpan::TicksPerSecond);
}

// The offset that applies to a local wall-clock time: the offset at the instant that wall time
// names. Two rounds settle it except inside a daylight-saving gap, where the later offset wins.
int64_t OffsetForLocal(int64_t localTicks) {
    // The wall time is first read as if it were UTC, which is wrong by the offset itself; the next
    // lookup corrects for that.
    const int64_t local = UnixSecondsOf(localTicks);
    const int64_t first = OffsetAtUtc(local);
    const int64_t second = OffsetAtUtc(local - first);
    if (second == first) return first;
    // Reached near an offset change. Say the zone goes from +1 h to +2 h at 01:00 UTC and the wall
    // time is 01:30: the first lookup gives +2 h, the second, at 23:30 UTC, gives +1 h, and this
    // one, at 00:30 UTC, gives +1 h.
    return OffsetAtUtc(local - second);
}

int64_t SaturatingFromDouble(double ticks, bool& saturated) {
    saturated = false;
    // Slightly below 2^63 (about 9.223e18), so whatever passes the checks fits into 64 bits when
    // llround converts it.
    constexpr double limit = 9.2e18;
    // Must be tested by itself: NaN fails both comparisons below and would reach llround, which
    // has no defined result for it.
    if (std::isnan(ticks)) {
        saturated = true;
        return 0;
    }
    if (ticks >= limit) {
        saturated = true;
        return std::numeric_limits<int64_t>::max();
    }
    if (ticks <= -limit) {
        saturated = true;
        return std::numeric_limits<int64_t>::min();
    }
    return std::llround(ticks);
}

int64_t SaturatingAdd(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) {
        // A sum overflows only when both operands have the same sign, so the sign of b alone tells
        // which end was passed.
        return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
    }
    return r;
}

int64_t SaturatingMul(int64_t a, int64_t b) {
    int64_t r;
    if (__builtin_mul_overflow(a, b, &r)) {
        // An overflowing product has no zero factor, so differing signs mean it was too low and
        // equal signs too high.
        return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min()
                                  : std::numeric_limits<int64_t>::max();
    }
    return r;
}

// The width is a minimum and never cuts digits. The sign goes before the padding and is not
// counted in it: -5 at width 2 gives "-05".
void AppendNumber(std::string& out, int64_t value, int width) {
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (value < 0) out.push_back('-');
    for (int i = static_cast<int>(digits.size()); i < width; ++i) out.push_back('0');
    out += digits;
}

// A cursor over text being parsed; every reader returns false on a mismatch.
struct Reader {
    std::string_view text;
    size_t pos = 0;

    bool AtEnd() const { return pos >= text.size(); }
    // The '\0' at the end matches no digit and no expected character, so Char and Digits fail
    // there without a bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : text[pos]; }
    // Moves on only when it matches, so callers can try one character after another at the same
    // place.
    bool Char(char c) {
        if (Peek() != c) return false;
        ++pos;
        return true;
    }
    // Reads exactly `count` digits. After a failure the cursor stays behind the digits already
    // read, so the caller has to give up rather than try another form.
    bool Digits(int count, int& value) {
        value = 0;
        for (int i = 0; i < count; ++i) {
            const char c = Peek();
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
            ++pos;
        }
        return true;
    }
    // Up to seven fraction digits scaled to ticks; more than seven fails.
    bool Fraction(int minDigits, int maxDigits, int64_t& ticks) {
        ticks = 0;
        int n = 0;
        while (Peek() >= '0' && Peek() <= '9') {
            if (n == maxDigits) return false;
            ticks = ticks * 10 + (text[pos] - '0');
            ++pos;
            ++n;
        }
        if (n < minDigits) return false;
        // Pads to the seven digits of a tick count: ".5" becomes 5,000,000 ticks, half a second.
        for (int i = n; i < 7; ++i) ticks *= 10;
        return true;
    }
};

// What the text said about its zone. It is separate from DateTimeKind because a numeric offset
// turns into a Local value only after conversion.
enum class Zone { None, Utc, Offset };

// Reads a signed offset. The round-trip form insists on "+hh:mm"; the lenient form also takes
// "+hhmm" and "+hh". `allowHoursOnly` counts only when the colon is not required, because a
// missing colon is refused first.
bool ReadOffset(Reader& r, bool requireColon, bool allowHoursOnly, int64_t& offsetSeconds) {
    const char sign = r.Peek();
    if (sign != '+' && sign != '-') return false;
    ++r.pos;
    int hh = 0, mm = 0;
    if (!r.Digits(2, hh)) return false;
    if (r.Char(':')) {
        if (!r.Digits(2, mm)) return false;
    } else if (requireColon) {
        return false;
    } else if (!r.AtEnd()) {
        if (!r.Digits(2, mm)) return false;
    } else if (!allowHoursOnly) {
        return false;
    }
    // Real zones lie within -12:00 .. +14:00; anything past 14 h is not an offset.
    if (hh > 14 || mm > 59 || (hh == 14 && mm != 0)) return false;
    // The sign covers hours and minutes together: "-03:30" gives -12,600 seconds.
    offsetSeconds = (hh * 3600 + mm * 60) * (sign == '-' ? -1 : 1);
    return true;
}

// Turns parsed wall-clock fields and a zone into a value of the round-trip kind rule.
std::optional<DateTime> Compose(int y, int mo, int d, int h, int mi, int s, int64_t fraction,
                                Zone zone, int64_t offsetSeconds) {
    // Checked here so that bad fields make the parse fail; the constructor would log an error and
    // return the minimum date instead.
    if (!DateTime::IsValid(y, mo, d, h, mi, s)) return std::nullopt;
    const int64_t wall = DateTime(y, mo, d, h, mi, s).Ticks() + fraction;  // valid, so in range
    switch (zone) {
        case Zone::None:
            return DateTime::FromTicks(wall, DateTimeKind::Unspecified);
        case Zone::Utc:
            return DateTime::FromTicks(wall, DateTimeKind::Utc);
        case Zone::Offset: {
            // The offset is how far the wall time runs ahead of UTC, so it is taken away:
            // 10:00+02:00 is 08:00 UTC.
            const int64_t utc = wall - offsetSeconds * TimeSpan::TicksPerSecond;
            // FromTicks would clamp to a different instant, so text such as midnight of 0001-01-01
            // at +01:00 is refused instead.
            if (utc < 0 || utc > DateTime::MaxTicks) return std::nullopt;
            return DateTime::FromTicks(utc, DateTimeKind::Utc).ToLocalTime();
        }
    }
    return std::nullopt;
}

}  // namespace

// ---- TimeSpan ----

TimeSpan::TimeSpan(int64_t days, int64_t hours, int64_t minutes, int64_t seconds,
                   int64_t milliseconds) {
    // Every product and sum saturates on its own. Once the total has hit a limit, a later part of
    // the opposite sign still moves it back from there.
    int64_t t = SaturatingMul(days, TicksPerDay);
    t = SaturatingAdd(t, SaturatingMul(hours, TicksPerHour));
    t = SaturatingAdd(t, SaturatingMul(minutes, TicksPerMinute));
    t = SaturatingAdd(t, SaturatingMul(seconds, TicksPerSecond));
    ticks_ = SaturatingAdd(t, SaturatingMul(milliseconds, TicksPerMillisecond));
}

namespace {
// Shared by the double forms. NaN gives a zero span and the same warning as a value that is too
// large.
TimeSpan SpanFrom(double value, int64_t scale) {
    bool saturated = false;
    const int64_t ticks = SaturatingFromDouble(value * static_cast<double>(scale), saturated);
    if (saturated) Log::Warning("TimeSpan: {} x {} ticks is out of range; saturated", value, scale);
    return TimeSpan(ticks);
}
}  // namespace

TimeSpan TimeSpan::FromDays(double days) {
    return SpanFrom(days, TicksPerDay);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return SpanFrom(hours, TicksPerHour);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return SpanFrom(minutes, TicksPerMinute);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return SpanFrom(seconds, TicksPerSecond);
}
TimeSpan TimeSpan::FromMilliseconds(double ms) {
    return SpanFrom(ms, TicksPerMillisecond);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(SaturatingAdd(ticks_, other.ticks_));
}
TimeSpan TimeSpan::operator-(TimeSpan other) const {
    return *this + (-other);
}
TimeSpan TimeSpan::operator-() const {
    // The lowest 64-bit value has no positive counterpart, so its negation is one tick short.
    // Subtraction goes through here and inherits that.
    return TimeSpan(ticks_ == std::numeric_limits<int64_t>::min()
                        ? std::numeric_limits<int64_t>::max()
                        : -ticks_);
}

// ---- DateTime: construction ----

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Must come before the table lookup, which would otherwise read outside the array for a bad
    // month.
    if (year < 1 || year > 9999 || month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : lengths[month - 1];
}

bool DateTime::IsValid(int year, int month, int day, int hour, int minute, int second,
                       int millisecond) {
    // DaysInMonth gives 0 for a bad year or month, so no day passes and neither needs a check
    // here. Second 60 is refused, so leap seconds cannot be expressed.
    return day >= 1 && day <= DaysInMonth(year, month) && hour >= 0 && hour < 24 && minute >= 0 &&
           minute < 60 && second >= 0 && second < 60 && millisecond >= 0 && millisecond < 1000;
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : DateTime(year, month, day, 0, 0, 0, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, 0, kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    if (!IsValid(year, month, day, hour, minute, second, millisecond)) {
        Log::Error(
            "DateTime: {:04}-{:02}-{:02} {:02}:{:02}:{:02}.{:03} is not a valid date; "
            "using the minimum date",
            year, month, day, hour, minute, second, millisecond);
        // Only the ticks fall back to the minimum; the requested kind stays.
        ticks_ = 0;
        return;
    }
    const int64_t days = DaysFromCivil(year, month, day) + DaysFrom0001To1970;
    ticks_ = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

// Keeps the rule that ticks stay within 0..MaxTicks, which the field getters rely on. The RawTag
// constructor checks nothing, so a result that may be out of range has to come through here.
// `operation` serves only the log text.
DateTime DateTime::Clamped(int64_t ticks, DateTimeKind kind, const char* operation) {
    if (ticks < 0) {
        Log::Warning("DateTime: {} goes before the minimum date; clamped", operation);
        return DateTime(0, kind, RawTag{});
    }
    if (ticks > MaxTicks) {
        Log::Warning("DateTime: {} goes past the maximum date; clamped", operation);
        return DateTime(MaxTicks, kind, RawTag{});
    }
    return DateTime(ticks, kind, RawTag{});
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) {
    return Clamped(ticks, kind, "FromTicks");
}

DateTime DateTime::UtcNow() {
    return DeviceClock::UtcNow();
}

DateTime DateTime::Now() {
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() {
    return Now().Date();
}

// ---- DateTime: fields ----

void DateTime::Civil(int& year, int& month, int& day) const {
    // Ticks are never negative, so plain division already rounds down to the day.
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - DaysFrom0001To1970, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    int y, m, d;
    Civil(y, m, d);
    return static_cast<int>(DaysFromCivil(y, m, d) - DaysFromCivil(y, 1, 1)) + 1;
}

DateTime DateTime::Date() const {
    // Cuts at midnight of the value's own wall clock; no zone is consulted.
    return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_, RawTag{});
}

// ---- DateTime: zones ----

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    const int64_t offset = OffsetForLocal(ticks_) * TimeSpan::TicksPerSecond;
    // Near either end of the calendar the shift can leave the range, so the result is clamped and
    // may then not be the exact instant.
    return Clamped(ticks_ - offset, DateTimeKind::Utc, "ToUniversalTime");
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // The ticks already name a UTC instant here, so one lookup is enough, unlike in
    // OffsetForLocal.
    const int64_t offset = OffsetAtUtc(UnixSecondsOf(ticks_)) * TimeSpan::TicksPerSecond;
    return Clamped(ticks_ + offset, DateTimeKind::Local, "ToLocalTime");
}

TimeSpan DateTime::LocalOffset() const {
    if (kind_ == DateTimeKind::Utc) return TimeSpan::Zero();
    return TimeSpan(OffsetForLocal(ticks_) * TimeSpan::TicksPerSecond);
}

// ---- DateTime: arithmetic ----

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t r;
    if (__builtin_add_overflow(ticks_, ticks, &r)) {
        // An overflowing sum is replaced by a value beyond the calendar on the side of the shift,
        // so that Clamped picks the right end.
        r = ticks > 0 ? std::numeric_limits<int64_t>::max() : -1;
    }
    return Clamped(r, kind_, "AddTicks");
}

namespace {
// NaN counts as zero ticks, which leaves the date unchanged, and is logged here. Other oversized
// values saturate silently, because AddTicks then clamps and logs them.
int64_t ScaledTicks(double value, int64_t scale, const char* what) {
    bool saturated = false;
    const int64_t ticks = SaturatingFromDouble(value * static_cast<double>(scale), saturated);
    if (saturated && std::isnan(value)) Log::Error("DateTime: {}(NaN) ignored", what);
    return ticks;
}
}  // namespace

// A day is a fixed 24 hours on the wall clock and 0.5 means 12 hours; daylight-saving changes are
// not considered.
DateTime DateTime::AddDays(double days) const {
    return AddTicks(ScaledTicks(days, TimeSpan::TicksPerDay, "AddDays"));
}
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(ScaledTicks(hours, TimeSpan::TicksPerHour, "AddHours"));
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddTicks(ScaledTicks(minutes, TimeSpan::TicksPerMinute, "AddMinutes"));
}
DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(ScaledTicks(seconds, TimeSpan::TicksPerSecond, "AddSeconds"));
}
DateTime DateTime::AddMilliseconds(double ms) const {
    return AddTicks(ScaledTicks(ms, TimeSpan::TicksPerMillisecond, "AddMilliseconds"));
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Civil(y, m, d);
    // Counts months as one number, in 64 bits so that a large argument cannot overflow. January
    // 2024 minus one month is 24,288 - 1 = 24,287, which splits into year 2023 and month 12.
    const int64_t total = int64_t{y} * 12 + (m - 1) + months;
    const int64_t ny = FloorDiv(total, 12);
    const int nm = static_cast<int>(total - ny * 12) + 1;
    // -1 here and MaxTicks + 1 below are out of range on purpose: they make Clamped log and return
    // the matching end.
    if (ny < 1) return Clamped(-1, kind_, "AddMonths");
    if (ny > 9999) return Clamped(MaxTicks + 1, kind_, "AddMonths");
    // The shortened day is not remembered, so 31 January plus one month and minus one month ends
    // on 28 or 29 January.
    const int nd = std::min(d, DaysInMonth(static_cast<int>(ny), nm));
    const int64_t days = DaysFromCivil(ny, nm, nd) + DaysFrom0001To1970;
    // The year has been checked and the time of day carries over unchanged, so no clamping is
    // needed.
    return DateTime(days * TimeSpan::TicksPerDay + ticks_ % TimeSpan::TicksPerDay, kind_, RawTag{});
}

DateTime DateTime::AddYears(int years) const {
    // Keeps years * 12 from overflowing an int. A shift this long leaves the calendar from
    // whatever date it starts.
    if (years > 10'000 || years < -10'000) {
        return Clamped(years > 0 ? MaxTicks + 1 : -1, kind_, "AddYears");
    }
    return AddMonths(years * 12);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // This span cannot be negated. Subtracting it would go far past the last date, so the maximum
    // is returned directly.
    if (span.Ticks() == std::numeric_limits<int64_t>::min()) {
        return Clamped(MaxTicks + 1, kind_, "subtracting a span");
    }
    return AddTicks(-span.Ticks());
}

// ---- DateTime: text ----

std::string DateTime::Format(std::string_view pattern) const {
    int y, mo, d;
    Civil(y, mo, d);
    std::string out;
    out.reserve(pattern.size() + 8);
    size_t i = 0;
    while (i < pattern.size()) {
        const char c = pattern[i];
        if (c == '\'') {
            const size_t end = pattern.find('\'', i + 1);
            // A quote that is never closed copies the rest of the pattern.
            const size_t stop = end == std::string_view::npos ? pattern.size() : end;
            out.append(pattern.substr(i + 1, stop - i - 1));
            i = stop + 1;
            continue;
        }
        if (c == '\\') {
            // A backslash at the very end has nothing to copy and is dropped.
            if (i + 1 < pattern.size()) out.push_back(pattern[i + 1]);
            i += 2;
            continue;
        }
        size_t run = 1;
        while (i + run < pattern.size() && pattern[i + run] == c) ++run;
        switch (c) {
            case 'y':
                if (run <= 2) {
                    // For 2005, "y" gives "5" and "yy" gives "05".
                    AppendNumber(out, y % 100, static_cast<int>(run));
                } else {
                    // Three or more letters print the whole year, padded to the run: year 33 as
                    // "yyyy" gives "0033", and 2024 as "yyy" stays "2024".
                    AppendNumber(out, y, static_cast<int>(run));
                }
                break;
            case 'M':
            case 'd':
            case 'H':
            case 'm':
            case 's': {
                // The cap also limits how far the cursor moves, so extra letters start a new
                // field: "HHH" at nine o'clock gives "09" and then "9".
                run = std::min<size_t>(run, 2);
                const int value = c == 'M'   ? mo
                                  : c == 'd' ? d
                                  : c == 'H' ? Hour()
                                  : c == 'm' ? Minute()
                                             : Second();
                AppendNumber(out, value, static_cast<int>(run));
                break;
            }
            case 'f': {
                run = std::min<size_t>(run, 7);
                std::string digits;
                AppendNumber(digits, ticks_ % TimeSpan::TicksPerSecond, 7);
                // The digits are cut, not rounded: a fraction of .9999999 under "fff" gives "999",
                // so the seconds never need a carry.
                out.append(digits, 0, run);
                break;
            }
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

std::string DateTime::ToString(std::string_view format) const {
    if (format != "O" && format != "o") return Format(format);
    std::string out = Format("yyyy-MM-ddTHH:mm:ss.fffffff");
    if (kind_ == DateTimeKind::Utc) {
        out.push_back('Z');
    } else if (kind_ == DateTimeKind::Local) {
        // The value does not store its offset; it is looked up again from the wall time, and
        // seconds beyond whole minutes are dropped.
        int64_t minutes = LocalOffset().Ticks() / TimeSpan::TicksPerMinute;
        out.push_back(minutes < 0 ? '-' : '+');
        // The sign is written once, before the split; otherwise -210 minutes would put a minus on
        // both parts instead of giving "-03:30".
        if (minutes < 0) minutes = -minutes;
        AppendNumber(out, minutes / 60, 2);
        out.push_back(':');
        AppendNumber(out, minutes % 60, 2);
    }
    return out;
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
    Reader r{text};
    int y, mo, d, h, mi, s;
    int64_t fraction;
    // The chain stops at the first mismatch and leaves later fields unset, so they may be read
    // only after all of it has matched.
    if (!(r.Digits(4, y) && r.Char('-') && r.Digits(2, mo) && r.Char('-') && r.Digits(2, d) &&
          r.Char('T') && r.Digits(2, h) && r.Char(':') && r.Digits(2, mi) && r.Char(':') &&
          r.Digits(2, s) && r.Char('.') && r.Fraction(7, 7, fraction))) {
        return std::nullopt;
    }
    Zone zone = Zone::None;
    int64_t offset = 0;
    if (r.Char('Z')) {
        zone = Zone::Utc;
    } else if (!r.AtEnd()) {
        if (!ReadOffset(r, true, false, offset)) return std::nullopt;
        zone = Zone::Offset;
    }
    // Text left over after the zone fails the parse, even a trailing blank.
    if (!r.AtEnd()) return std::nullopt;
    return Compose(y, mo, d, h, mi, s, fraction, zone, offset);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    Reader r{text};
    // Parts of the time that are not given stay zero, so a bare date means midnight.
    int y, mo, d, h = 0, mi = 0, s = 0;
    int64_t fraction = 0;
    if (!(r.Digits(4, y) && r.Char('-') && r.Digits(2, mo) && r.Char('-') && r.Digits(2, d))) {
        return std::nullopt;
    }
    Zone zone = Zone::None;
    int64_t offset = 0;
    if (!r.AtEnd()) {
        // After the date only a time may follow, so a zone directly behind it, as in
        // "2024-05-01Z", is refused.
        if (!(r.Char('T') || r.Char('t') || r.Char(' '))) return std::nullopt;
        if (!(r.Digits(2, h) && r.Char(':') && r.Digits(2, mi))) return std::nullopt;
        if (r.Char(':')) {
            if (!r.Digits(2, s)) return std::nullopt;
            // A comma is accepted as the decimal mark too, but at least one digit must follow.
            if (r.Char('.') || r.Char(',')) {
                if (!r.Fraction(1, 7, fraction)) return std::nullopt;
            }
        }
        if (r.Char('Z') || r.Char('z')) {
            zone = Zone::Utc;
        } else if (!r.AtEnd()) {
            if (!ReadOffset(r, false, true, offset)) return std::nullopt;
            zone = Zone::Offset;
        }
    }
    if (!r.AtEnd()) return std::nullopt;
    return Compose(y, mo, d, h, mi, s, fraction, zone, offset);
}

DateTime DateTime::ReadStored(std::string_view text) {
    // Empty text means unset and is not logged; other unreadable text gives the same value with a
    // warning, so callers cannot tell the two apart by the result.
    if (text.empty()) return MinValue();
    if (auto parsed = ParseRoundTrip(text)) return *parsed;
    Log::Warning("DateTime: stored time \"{}\" is not in the round-trip form; read as unset", text);
    return MinValue();
}
