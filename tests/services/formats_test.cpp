// The services' own readings of ISO 8601 time, base64 and UTF-8.
#include <gtest/gtest.h>

#include "services/Encoding.h"
#include "services/ServicesClock.h"

namespace {

using namespace std::chrono;

TEST(ServicesClockTest, ReadsIsoTimesWithOffsetsAndFractions) {
    // The cases below spell this same instant in different ways, some with a fraction added.
    const auto base = sys_days{2024y / March / 9} + 14h + 4min + 17s;
    struct Case {
        const char* text;
        system_clock::time_point expected;
    };
    // An offset is subtracted to reach UTC: 21:04:17+07:00 is 14:04:17, and 09:34:17-0430 is
    // 14:04:17 too. A time without an offset is read as UTC, and a fraction may have one to nine
    // digits.
    const std::vector<Case> cases = {
        {"2024-03-09T14:04:17Z", base},
        {"2024-03-09T14:04:17", base},
        {"2024-03-09 14:04:17+00:00", base},
        {"2024-03-09T21:04:17.123456+07:00", base + 123456us},
        {"2024-03-09T09:34:17-0430", base},
        {"2024-03-09T14:04:17.1Z", base + 100ms},
        {"2024-03-09T14:04:17.123456789Z", base + 123456789ns},
        {"2024-02-29T00:00:00Z", sys_days{2024y / February / 29}},
    };
    for (const Case& c : cases) {
        auto parsed = ServicesClock::ParseIso(c.text);
        ASSERT_TRUE(parsed.has_value()) << c.text;
        EXPECT_EQ(*parsed, c.expected) << c.text;
    }
    // These cover missing parts, a one-digit month, days that do not exist, hour 24, minute 60, a
    // dot without digits, a cut-off offset, a trailing space and a tenth fraction digit.
    for (const char* bad :
         {"", "2024-03-09", "2024-3-09T14:04:17Z", "2024-02-30T00:00:00Z", "2023-02-29T00:00:00Z",
          "2024-03-09T24:00:00Z", "2024-03-09T14:04:17.Z", "2024-03-09T14:04:17+7",
          "2024-03-09T14:04:17 ", "2024-03-09T14:04:17.1234567890Z", "2024-03-09T14:60:00Z"}) {
        EXPECT_FALSE(ServicesClock::ParseIso(bad).has_value()) << bad;
    }
}

TEST(ServicesClockTest, WritesUtcWithMicrosecondsAndRoundTrips) {
    auto instant = sys_days{2026y / December / 26} + 8h + 11min + 10s + 123456us;
    EXPECT_EQ(ServicesClock::FormatIso(instant), "2026-12-26T08:11:10.123456+00:00");
    // This instant lies half a second before 1970, so its count is negative. The seconds must be
    // rounded down to -1, leaving .5; rounding towards zero would land on 1970-01-01.
    EXPECT_EQ(ServicesClock::FormatIso(sys_days{1969y / December / 31} + 23h + 59min + 59s + 500ms),
              "1969-12-31T23:59:59.500000+00:00");
    EXPECT_EQ(ServicesClock::ParseIso(ServicesClock::FormatIso(instant)), instant);

    ServicesClock clock;
    clock.SetFixed(instant);
    EXPECT_EQ(clock.Now(), instant);
    // An empty value lets the clock run again.
    clock.SetFixed(std::nullopt);
    EXPECT_NE(clock.Now(), instant);
}

TEST(EncodingTest, Base64HexAndUtf8) {
    // The length is given for the last plain text because it starts with a zero byte, which would
    // end an ordinary C string. Its encoding also covers the + sign.
    const std::vector<std::pair<std::string, std::string>> vectors = {
        {"", ""},        {"f", "Zg=="},          {"fo", "Zm8="},
        {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {std::string("\x00\xff\x80", 3), "AP+A"},
    };
    for (const auto& [plain, encoded] : vectors) {
        EXPECT_EQ(Base64Encode(plain), encoded);
        EXPECT_EQ(Base64Decode(encoded), plain);
    }
    // Too little padding, too much, a character outside the alphabet, padding in front, and data
    // after padding are all refused.
    for (const char* bad : {"Zg=", "Z===", "Zm9v!", "=Zg=", "Zg==Zg=="})
        EXPECT_FALSE(Base64Decode(bad).has_value()) << bad;

    EXPECT_EQ(HexEncode(std::string("\x00\x0f\xab", 3)), "000fab");

    EXPECT_TRUE(IsValidUtf8("plain"));
    EXPECT_TRUE(IsValidUtf8("caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80"));
    // In order: a byte that never occurs in UTF-8, a lead byte alone, an overlong slash, the
    // surrogate U+D800, U+110000 just past the last code point, and a sequence cut short.
    for (std::string bad :
         {"\xff", "\xc3", "\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe2\x82"}) {
        EXPECT_FALSE(IsValidUtf8(bad)) << HexEncode(bad);
    }
}

}  // namespace
