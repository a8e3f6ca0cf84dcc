// Calendar fields, round-trip text, parsing, arithmetic and zone conversion of DateTime.
#include "engine/time/DateTime.h"
#include "engine/log/Log.h"
#include "engine/time/DeviceClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

namespace {

// A fixed zone for the test body: zone arithmetic must not depend on where CI runs.
class ScopedZone {
public:
    // Sets TZ and has the C library read it again through tzset. TZ belongs to the whole process,
    // so code on other threads sees the change too, and nested scopes must end in reverse order.
    explicit ScopedZone(const char* tz) {
        // The text is copied before setenv runs, since that call may invalidate the pointer getenv
        // returned.
        if (const char* old = std::getenv("TZ")) previous_ = old;
        setenv("TZ", tz, 1);
        tzset();
    }
    ~ScopedZone() {
        if (previous_) {
            setenv("TZ", previous_->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        // Restoring the variable is not enough: without this call the C library could go on using
        // the test's zone.
        tzset();
    }

private:
    // Without a value, TZ was not set before, and the destructor removes it rather than leaving an
    // empty text behind.
    std::optional<std::string> previous_;
};

// POSIX zone text counts hours west of UTC, so the sign is turned round: -7 means seven hours
// ahead. The part in angle brackets is only the zone's name.
constexpr const char* PlusSeven = "<+07>-7";
// Five hours behind UTC, with daylight time from the second Sunday of March to the first Sunday of
// November.
constexpr const char* NewYork = "EST5EDT,M3.2.0,M11.1.0";

class DateTimeTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps lines of Warning level and above, so tests can count what was reported. The lambda
        // holds this, which is why TearDown has to take the sink away before the fixture is gone.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            if (level >= LogLevel::Warning) problems_.emplace_back(line);
        });
    }
    void TearDown() override { Log::SetSink({}); }

    std::vector<std::string> problems_;
};

TEST_F(DateTimeTest, TicksAndFieldsOfKnownDates) {
    // Expected ticks computed outside this code (days since 0001-01-01 times 864,000,000,000).
    struct Case {
        int y, mo, d, h, mi, s, ms;
        int64_t ticks;
        // The week counts from Sunday as 0, so Thursday 1970-01-01 is 4. The year counts from 1:
        // 2026-03-09 is 31 + 28 + 9 = 68.
        int dayOfWeek, dayOfYear;
    };
    // A tick is 100 nanoseconds. For 1970-01-01 the sum is 719,162 days times 864,000,000,000 =
    // 621,355,968,000,000,000.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, 0, 1, 1},
        {1970, 1, 1, 0, 0, 0, 0, 621'355'968'000'000'000, 4, 1},
        {2026, 3, 9, 0, 0, 0, 0, 639'086'112'000'000'000, 1, 68},
        {2024, 12, 31, 0, 0, 0, 0, 638'712'000'000'000'000, 2, 366},
        {2000, 2, 29, 12, 34, 56, 789, 630'874'244'967'890'000, 2, 60},
    };
    for (const Case& c : cases) {
        const DateTime dt(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
        SCOPED_TRACE(dt.ToString());
        EXPECT_EQ(dt.Ticks(), c.ticks);
        const DateTime back = DateTime::FromTicks(c.ticks);
        EXPECT_EQ(back.Year(), c.y);
        EXPECT_EQ(back.Month(), c.mo);
        EXPECT_EQ(back.Day(), c.d);
        EXPECT_EQ(back.Hour(), c.h);
        EXPECT_EQ(back.Minute(), c.mi);
        EXPECT_EQ(back.Second(), c.s);
        EXPECT_EQ(back.Millisecond(), c.ms);
        EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
    }
    const DateTime max = DateTime::MaxValue();
    EXPECT_EQ(max.ToString(), "9999-12-31T23:59:59.9999999");
    EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
    EXPECT_EQ(DateTime::MinValue().Kind(), DateTimeKind::Unspecified);
}

TEST_F(DateTimeTest, InvalidComponentsGiveMinValueAndAnError) {
    const DateTime bad[] = {DateTime(2026, 2, 29), DateTime(2026, 13, 1),
                            DateTime(2026, 4, 31), DateTime(2026, 1, 1, 24, 0, 0),
                            DateTime(0, 1, 1),     DateTime(10000, 1, 1)};
    for (const DateTime& dt : bad) EXPECT_EQ(dt, DateTime::MinValue());
    // A constructor cannot return a failure, so bad components give MinValue and exactly one
    // logged line for each value.
    EXPECT_EQ(problems_.size(), std::size(bad));
    EXPECT_EQ(DateTime(2024, 2, 29).Day(), 29);
}

TEST_F(DateTimeTest, RoundTripTextForEachKind) {
    // The zone has to be in place before a Local value is printed or read, because its offset is
    // worked out from TZ.
    ScopedZone zone(NewYork);
    struct Case {
        DateTime value;
        const char* text;
    };
    // The first value lies 1,234,567 ticks past midnight, which is .1234567 of a second. Seven
    // digits therefore hold a tick count without loss.
    const Case cases[] = {
        {DateTime::FromTicks(639'086'112'001'234'567), "2026-03-09T00:00:00.1234567"},
        {DateTime::FromTicks(639'086'112'001'234'567, DateTimeKind::Utc),
         "2026-03-09T00:00:00.1234567Z"},
        // New York is on standard time in January and on daylight time in July.
        {DateTime(2026, 1, 15, 8, 30, 0, DateTimeKind::Local).AddTicks(9'999'999),
         "2026-01-15T08:30:00.9999999-05:00"},
        {DateTime(2026, 7, 15, 23, 59, 59, DateTimeKind::Local),
         "2026-07-15T23:59:59.0000000-04:00"},
        {DateTime::MinValue(), "0001-01-01T00:00:00.0000000"},
        {DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.ToString("O"), c.text);
        EXPECT_EQ(c.value.ToStored(), c.text);
        const std::optional<DateTime> back = DateTime::ParseRoundTrip(c.text);
        ASSERT_TRUE(back) << c.text;
        EXPECT_EQ(back->Ticks(), c.value.Ticks()) << c.text;
        // Equality of two DateTime values ignores the kind, so it needs a check of its own.
        EXPECT_EQ(back->Kind(), c.value.Kind()) << c.text;
    }
}

TEST_F(DateTimeTest, OffsetTextKeepsTheInstantAsLocalTime) {
    ScopedZone zone(PlusSeven);
    struct Case {
        const char* text;
        const char* local;
    };
    // Each text is taken to UTC and then to +07:00. 10:00 at -05:30 is 15:30 UTC, which is 22:30
    // here; 20:00 UTC on the last day of the year is already 03:00 on January 1.
    const Case cases[] = {
        {"2026-03-09T10:00:00.0000000+00:00", "2026-03-09T17:00:00.0000000+07:00"},
        {"2026-03-09T10:00:00.0000000-05:30", "2026-03-09T22:30:00.0000000+07:00"},
        {"2026-03-09T20:00:00.5000000+07:00", "2026-03-09T20:00:00.5000000+07:00"},
        {"2026-12-31T20:00:00.0000000+00:00", "2027-01-01T03:00:00.0000000+07:00"},
    };
    for (const Case& c : cases) {
        const std::optional<DateTime> dt = DateTime::ParseRoundTrip(c.text);
        ASSERT_TRUE(dt) << c.text;
        EXPECT_EQ(dt->Kind(), DateTimeKind::Local);
        EXPECT_EQ(dt->ToString(), c.local);
    }
}

TEST_F(DateTimeTest, RoundTripParseIsExact) {
    // The exact form wants date, T, time and seven fraction digits, followed by nothing, a capital
    // Z or an offset with a colon. Some of these texts, such as the date alone or an offset
    // without a colon, are accepted by the lenient Parse, so the two parsers must not be merged.
    const char* bad[] = {
        "",
        "2026-03-09",
        "2026-03-09T10:00:00",
        "2026-03-09T10:00:00.123456",    // six digits
        "2026-03-09T10:00:00.12345678",  // eight digits
        "2026-03-09 10:00:00.1234567",
        "2026-02-30T10:00:00.0000000",
        "2026-13-01T10:00:00.0000000",
        "2026-03-09T24:00:00.0000000",
        "2026-03-09T10:60:00.0000000",
        "2026-03-09T10:00:00.0000000z",
        "2026-03-09T10:00:00.0000000ZZ",
        "2026-03-09T10:00:00.0000000+0700",
        "2026-03-09T10:00:00.0000000+15:00",
        "2026-03-09T10:00:00.0000000 ",
        " 2026-03-09T10:00:00.0000000",
        "0000-12-31T10:00:00.0000000",
        "2026-3-09T10:00:00.0000000",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::ParseRoundTrip(text)) << text;
}

TEST_F(DateTimeTest, LenientParseOfNetworkAndDateOnlyText) {
    ScopedZone zone(PlusSeven);
    struct Case {
        const char* text;
        const char* expected;  // as "O"
    };
    // A short fraction is filled up on the right, so .1 means 1,000,000 ticks, and a comma works
    // like a point. Text without an offset stays without a zone. Text with a numeric offset
    // becomes local time: 08:11:10-01 is 09:11:10 UTC and 16:11:10 at +07:00.
    const Case cases[] = {
        {"2026-12-26", "2026-12-26T00:00:00.0000000"},
        {"2026-12-26 08:11", "2026-12-26T08:11:00.0000000"},
        {"2026-12-26T08:11:10", "2026-12-26T08:11:10.0000000"},
        {"2026-12-26T08:11:10.1", "2026-12-26T08:11:10.1000000"},
        {"2026-12-26T08:11:10,25", "2026-12-26T08:11:10.2500000"},
        {"2026-12-26T08:11:10.1234567", "2026-12-26T08:11:10.1234567"},
        {"2026-12-26T08:11:10Z", "2026-12-26T08:11:10.0000000Z"},
        {"2026-12-26T08:11:10.123456+00:00", "2026-12-26T15:11:10.1234560+07:00"},
        {"2026-12-26T08:11:10+0700", "2026-12-26T08:11:10.0000000+07:00"},
        {"2026-12-26T08:11:10-01", "2026-12-26T16:11:10.0000000+07:00"},
        {"  2024-02-29T23:59:59  ", "2024-02-29T23:59:59.0000000"},
    };
    for (const Case& c : cases) {
        const std::optional<DateTime> dt = DateTime::Parse(c.text);
        ASSERT_TRUE(dt) << c.text;
        EXPECT_EQ(dt->ToString(), c.expected) << c.text;
    }
    // The limits of the leniency: month and day need two digits, an hour needs its minutes, a
    // point needs one to seven digits after it, and no space may stand before the offset. Blanks
    // around a date are dropped, but blanks alone are no date.
    const char* bad[] = {
        "",
        "   ",
        "yesterday",
        "2026-13-01",
        "2026-02-29",
        "2024-02-30",
        "2026-00-10",
        "2026-12-26T24:00:00",
        "2026-12-26T08:11:10.12345678",
        "2026-12-26T08",
        "2026-3-9",
        "2026-12-26T08:11:10+25:00",
        "2026-12-26T08:11:10 +07:00",
        "2026-12-26X08:11",
        "2026-12-26T08:11:10.",
    };
    for (const char* text : bad) EXPECT_FALSE(DateTime::Parse(text)) << text;
}

TEST_F(DateTimeTest, DayArithmeticAcrossMonthYearAndLeapDays) {
    struct Case {
        DateTime from;
        double days;
        DateTime to;
    };
    // 1900 is no leap year, being a century that 400 does not divide, while 2000 is one. From
    // 2026-03-09 a year has 365 days, so 366 days end on 2027-03-10.
    const Case cases[] = {
        {DateTime(2024, 2, 28), 1, DateTime(2024, 2, 29)},
        {DateTime(2023, 2, 28), 1, DateTime(2023, 3, 1)},
        {DateTime(2024, 3, 1), -1, DateTime(2024, 2, 29)},
        {DateTime(2025, 12, 31), 1, DateTime(2026, 1, 1)},
        {DateTime(2026, 1, 1), -1, DateTime(2025, 12, 31)},
        {DateTime(1900, 2, 28), 1, DateTime(1900, 3, 1)},
        {DateTime(2000, 2, 28), 1, DateTime(2000, 2, 29)},
        {DateTime(2026, 3, 9), 366, DateTime(2027, 3, 10)},
        {DateTime(2026, 3, 9), 0.5, DateTime(2026, 3, 9, 12, 0, 0)},
    };
    for (const Case& c : cases) {
        // Comparing the texts covers the kind as well, since UTC and local values print a suffix
        // and unspecified ones do not.
        EXPECT_EQ(c.from.AddDays(c.days).ToString(), c.to.ToString())
            << c.from.ToString() << " + " << c.days;
    }
    const DateTime t(2026, 3, 9, 23, 30, 0);
    EXPECT_EQ(t.AddHours(1.5).ToString(), "2026-03-10T01:00:00.0000000");
    EXPECT_EQ(t.AddMinutes(-90).ToString(), "2026-03-09T22:00:00.0000000");
    EXPECT_EQ(t.AddSeconds(0.1).ToString(), "2026-03-09T23:30:00.1000000");
    // Fractions of a millisecond are kept: 1.5 ms is 15,000 ticks, printed as .0015000.
    EXPECT_EQ(t.AddMilliseconds(1.5).ToString(), "2026-03-09T23:30:00.0015000");
    EXPECT_EQ((t + TimeSpan::FromDays(1)).Date(), DateTime(2026, 3, 10));
    EXPECT_EQ((t - TimeSpan(0, 23, 30, 0)).ToString(), "2026-03-09T00:00:00.0000000");
    EXPECT_EQ(t.AddDays(1).Kind(), t.Kind());
}

TEST_F(DateTimeTest, SubtractionInSecondsIgnoresKind) {
    const DateTime a(2026, 3, 10, 0, 0, 0, DateTimeKind::Local);
    const DateTime b(2026, 3, 9, 0, 0, 0, DateTimeKind::Utc);
    // The two midnights are subtracted as written, with no zone applied, so the result is one
    // whole day wherever the test runs.
    EXPECT_EQ((a - b).TotalSeconds(), 86'400.0);
    EXPECT_EQ((b - a).TotalSeconds(), -86'400.0);
    EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 1)).TotalDays(), 29.0);
    EXPECT_EQ((DateTime(2026, 3, 9, 0, 0, 1) - DateTime(2026, 3, 9)).Ticks(),
              TimeSpan::TicksPerSecond);
    // Equality and order look at the ticks alone, as the save's comparisons expect.
    EXPECT_EQ(DateTime(2026, 3, 9, DateTimeKind::Utc), DateTime(2026, 3, 9, DateTimeKind::Local));
    EXPECT_LT(b, a);
}

TEST_F(DateTimeTest, AddMonthsAndYearsClampTheDay) {
    struct Case {
        DateTime from;
        int months;
        const char* to;
    };
    // The day is kept unless the target month is too short: January 31 plus one month is February
    // 29 in 2024 and February 28 in 2023. Fourteen months back from February 2026 pass two year
    // ends and reach December 2024.
    const Case cases[] = {
        {DateTime(2024, 1, 31, 10, 0, 0), 1, "2024-02-29T10:00:00.0000000"},
        {DateTime(2023, 1, 31), 1, "2023-02-28T00:00:00.0000000"},
        {DateTime(2024, 3, 31), -1, "2024-02-29T00:00:00.0000000"},
        {DateTime(2024, 5, 31), 1, "2024-06-30T00:00:00.0000000"},
        {DateTime(2026, 11, 15), 3, "2027-02-15T00:00:00.0000000"},
        {DateTime(2026, 2, 15), -14, "2024-12-15T00:00:00.0000000"},
        {DateTime(2026, 3, 9), 0, "2026-03-09T00:00:00.0000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.from.AddMonths(c.months).ToString(), c.to)
            << c.from.ToString() << " + " << c.months << " months";
    }
    // Adding years follows the same rule: the leap day falls back to the 28th in 2025 and is kept
    // in 2028.
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1).ToString(), "2025-02-28T00:00:00.0000000");
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(4).ToString(), "2028-02-29T00:00:00.0000000");
    EXPECT_EQ(DateTime(2026, 3, 9, DateTimeKind::Utc).AddMonths(1).Kind(), DateTimeKind::Utc);
}

TEST_F(DateTimeTest, OutOfRangeResultsClampAndLog) {
    EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
    // The plain sum would overflow a signed 64-bit integer, so the range has to be settled before
    // adding.
    EXPECT_EQ(DateTime::MaxValue().AddTicks(INT64_MAX), DateTime::MaxValue());
    EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
    EXPECT_EQ(DateTime::MinValue().AddTicks(INT64_MIN), DateTime::MinValue());
    EXPECT_EQ(DateTime(2026, 3, 9).AddYears(9000), DateTime::MaxValue());
    EXPECT_EQ(DateTime(2026, 3, 9).AddMonths(-30'000), DateTime::MinValue());
    // This many days fits no 64-bit tick count, and converting such a double to an integer is
    // undefined, so the limit must be applied while the value is still a double.
    EXPECT_EQ(DateTime(2026, 3, 9).AddDays(1e300), DateTime::MaxValue());
    EXPECT_EQ(DateTime::FromTicks(-5), DateTime::MinValue());
    // One line for each of the eight calls above. The AddDays below also leaves the range, so it
    // has to stay after this count.
    EXPECT_EQ(problems_.size(), 8u);
    EXPECT_EQ(DateTime(9999, 12, 31).AddDays(1).Kind(), DateTimeKind::Unspecified);
}

TEST_F(DateTimeTest, ZoneConversionsFollowTheLocalRules) {
    ScopedZone zone(NewYork);
    // Unspecified is read as local going to UTC, and as UTC going to local.
    const DateTime winter(2026, 1, 15, 12, 0, 0);
    // Standard time is five hours behind: noon read as local is 17:00 UTC, and noon read as UTC is
    // 07:00 local. In July the gap is four hours, so the summer noon becomes 16:00 UTC.
    EXPECT_EQ(winter.ToUniversalTime().ToString(), "2026-01-15T17:00:00.0000000Z");
    EXPECT_EQ(winter.ToLocalTime().ToString(), "2026-01-15T07:00:00.0000000-05:00");
    const DateTime summer(2026, 7, 15, 12, 0, 0, DateTimeKind::Local);
    EXPECT_EQ(summer.ToUniversalTime().ToString(), "2026-07-15T16:00:00.0000000Z");
    EXPECT_EQ(summer.ToUniversalTime().ToLocalTime(), summer);
    // A value that already has the wanted kind keeps its ticks; shifting it again would apply the
    // offset twice.
    EXPECT_EQ(summer.ToLocalTime().Ticks(), summer.Ticks());
    const DateTime utc(2026, 7, 15, 12, 0, 0, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToUniversalTime().Ticks(), utc.Ticks());
    // The offset of a UTC value is zero whatever the local zone is.
    EXPECT_EQ(utc.LocalOffset().Ticks(), 0);
    EXPECT_EQ(summer.LocalOffset().TotalHours(), -4.0);
}

TEST_F(DateTimeTest, NowAndTodayAreLocal) {
    ScopedZone zone(PlusSeven);
    // Now is read between two UTC readings, so its lead of seven hours can be bounded from both
    // sides without a tolerance. Changing the order of these calls breaks the two bounds.
    const DateTime before = DateTime::UtcNow();
    const DateTime now = DateTime::Now();
    const DateTime today = DateTime::Today();
    const DateTime after = DateTime::UtcNow();
    EXPECT_EQ(before.Kind(), DateTimeKind::Utc);
    EXPECT_EQ(now.Kind(), DateTimeKind::Local);
    EXPECT_EQ(today.Kind(), DateTimeKind::Local);
    // Now is seven hours ahead of UTC here, within the time these lines took.
    EXPECT_GE((now - before).TotalHours(), 7.0);
    EXPECT_LE((now - after).TotalHours(), 7.0);
    // Today is the local midnight on or before now, not the UTC one.
    EXPECT_EQ(today.TimeOfDay().Ticks(), 0);
    EXPECT_LE(today, now);
    EXPECT_LT((now - today).TotalDays(), 1.0);
    // Midnight at +07:00 is 17:00 UTC on the day before.
    EXPECT_EQ(today.ToUniversalTime().Hour(), 17);
    // Dropping the first ten characters removes the date, so the check holds on whatever day it
    // runs.
    EXPECT_EQ(today.ToString().substr(10), "T00:00:00.0000000+07:00");
}

TEST_F(DateTimeTest, FormatPatterns) {
    // 42 ms are 420,000 ticks; with 1,234 more the fraction is .0421234. The three-digit pattern
    // cuts this to 042.
    const DateTime dt = DateTime(2026, 3, 9, 7, 5, 3, 42).AddTicks(1234);
    struct Case {
        const char* pattern;
        const char* text;
    };
    // Doubled letters pad with a zero and single ones do not, while yy keeps the last two digits
    // of the year. Text in quotes and a character after a backslash are copied as they are, so the
    // y of 'day' is not taken for a year.
    const Case cases[] = {
        {"yyyy-MM-dd", "2026-03-09"},
        {"HH:mm:ss", "07:05:03"},
        {"dd/MM/yyyy", "09/03/2026"},
        {"yyyy-MM-dd HH:mm:ss", "2026-03-09 07:05:03"},
        {"yyyyMMdd'T'HHmmss", "20260309T070503"},
        {"HH:mm:ss.fffffff", "07:05:03.0421234"},
        {"ss.fff", "03.042"},
        {"d/M/yy H:m:s", "9/3/26 7:5:3"},
        {"'day' d \\y", "day 9 y"},
    };
    for (const Case& c : cases) EXPECT_EQ(dt.Format(c.pattern), c.text) << c.pattern;
    EXPECT_EQ(DateTime(5, 1, 2).Format("yyyy-MM-dd"), "0005-01-02");
    EXPECT_EQ(dt.ToString("yyyy"), "2026");
}

TEST_F(DateTimeTest, StoredTextReadsUnsetWhenAbsentOrUnreadable) {
    ScopedZone zone(PlusSeven);
    // Empty text is the normal case of a value not stored yet, so it logs nothing, unlike the two
    // texts below.
    EXPECT_EQ(DateTime::ReadStored(""), DateTime::MinValue());
    EXPECT_TRUE(problems_.empty());
    EXPECT_EQ(DateTime::ReadStored("not a date"), DateTime::MinValue());
    // Parse would accept a date alone, but stored text has to be in the full round-trip form.
    EXPECT_EQ(DateTime::ReadStored("2026-03-09"), DateTime::MinValue());
    EXPECT_EQ(problems_.size(), 2u);
    // The daily reset stores tomorrow's local midnight and must read back the same instant.
    const DateTime reset = DateTime(2026, 3, 9, DateTimeKind::Local).AddDays(1);
    // The stored text carries +07:00, which is how the reader gets back both the instant and the
    // Local kind.
    const DateTime read = DateTime::ReadStored(reset.ToStored());
    EXPECT_EQ(read.Ticks(), reset.Ticks());
    EXPECT_EQ(read.Kind(), DateTimeKind::Local);
}

TEST(TimeSpanTest, ComponentsTotalsAndArithmetic) {
    // The arguments run from days down to milliseconds: 86,400 + 7,200 + 180 + 4 + 0.005 =
    // 93,784.005 seconds.
    const TimeSpan span(1, 2, 3, 4, 5);
    EXPECT_EQ(span.Days(), 1);
    EXPECT_EQ(span.Hours(), 2);
    EXPECT_EQ(span.Minutes(), 3);
    EXPECT_EQ(span.Seconds(), 4);
    EXPECT_EQ(span.Milliseconds(), 5);
    EXPECT_DOUBLE_EQ(span.TotalSeconds(), 93'784.005);
    EXPECT_DOUBLE_EQ(span.TotalHours(), 93'784.005 / 3600);
    EXPECT_DOUBLE_EQ(TimeSpan::FromMinutes(90).TotalHours(), 1.5);
    // Each part carries the sign, so -1 hour and -30 minutes add up to the -1.5 hours given.
    const TimeSpan negative = TimeSpan::FromHours(-1.5);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -30);
    // 0.1 has no exact binary form, yet the result has to be a whole 1,000,000 ticks.
    EXPECT_EQ(TimeSpan::FromSeconds(0.1).Ticks(), 1'000'000);
    EXPECT_EQ(TimeSpan::FromMilliseconds(1.5).Ticks(), 15'000);
    EXPECT_EQ(TimeSpan::FromDays(1) - TimeSpan::FromHours(24), TimeSpan::Zero());
    EXPECT_EQ(TimeSpan::FromDays(1) + TimeSpan::FromHours(12), TimeSpan::FromHours(36));
    EXPECT_EQ(-TimeSpan::FromSeconds(5), TimeSpan::FromSeconds(-5));
    EXPECT_LT(TimeSpan::FromSeconds(59), TimeSpan::FromMinutes(1));
    TimeSpan sum;
    sum += TimeSpan::FromSeconds(30);
    sum += TimeSpan::FromSeconds(30);
    EXPECT_EQ(sum, TimeSpan::FromMinutes(1));
    // Saturates rather than wrapping around.
    EXPECT_EQ((TimeSpan(INT64_MAX) + TimeSpan(1)).Ticks(), INT64_MAX);
    EXPECT_EQ((TimeSpan(INT64_MIN) - TimeSpan(1)).Ticks(), INT64_MIN);
}

}  // namespace

TEST_F(DateTimeTest, APinnedDeviceClockIsWhatNowReadsUntilReleased) {
    // A fixed zone one hour ahead of UTC with no daylight rule, so the pinned 23:59:30 must read
    // as 22:59:30 UTC.
    ScopedZone zone("CET-1");
    DeviceClock::PinLocal(DateTime(2026, 3, 9, 23, 59, 30));
    EXPECT_EQ(DateTime::Now(), DateTime(2026, 3, 9, 23, 59, 30));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2026, 3, 9, 22, 59, 30));
    // The pinned time is 30 seconds short of midnight, so this step carries it into the 10th and
    // Today has to follow.
    DeviceClock::Advance(45);
    EXPECT_EQ(DateTime::Today(), DateTime(2026, 3, 10));
    EXPECT_TRUE(DeviceClock::IsPinned());
    // The pin is static state and would outlast this test. The checks above are EXPECTs, which do
    // not leave the function on failure, so the release is still reached.
    DeviceClock::Release();
    EXPECT_FALSE(DeviceClock::IsPinned());
    EXPECT_GT(DateTime::UtcNow().Year(), 2025);
}
