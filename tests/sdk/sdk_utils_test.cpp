// Ad-type names, UTC offsets, and the time and nonce utilities.
#include <set>

#include "SdkTestSupport.h"
#include "sdk/TovraUtils.h"
#include "sdk/Utils.h"

namespace {

// Pins the results of two helper classes that are both called Utils. The global one maps ad-type
// text, formats UTC offsets and escapes URL values; Tovra::Utils, brought in by a using
// declaration inside the tests that need it, formats times and makes nonces. The tests don't
// depend on each other, and the one that changes the process's time zone puts it back.
TEST(SdkUtils, AdTypeNamesIgnoreCaseAndUnknownOnesGiveNothing) {
    const std::pair<const char*, std::optional<AdType>> cases[] = {
        {"REWARDED_VIDEO", AdType::videoReward},
        {"reward", AdType::videoReward},
        {"Inter", AdType::interstitial},
        {"leader", AdType::banner},
        {"banner300x250", AdType::banner300x250},
        {"rewardInterstitial", AdType::interstitialReward},
        {"app_open", AdType::appOpenAd},
        {"native_ad", AdType::native},
        {"MREC", AdType::MREC},
        {"offerwall", AdType::offerWall},
        {"collapsible_banner", AdType::collapsibleBanner},
        {"video", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Utils::GetAdType(text), expected) << text;
}

TEST(SdkUtils, UtcOffsetKeepsWholeHoursTowardZero) {
    EXPECT_EQ(Utils::FormatUtcOffset(TimeSpan(0, 7, 0, 0)), "7");
    EXPECT_EQ(Utils::FormatUtcOffset(TimeSpan(0, 5, 30, 0)), "5");
    // Rounding down would give -10; the half hour is cut off toward zero instead.
    EXPECT_EQ(Utils::FormatUtcOffset(-TimeSpan(0, 9, 30, 0)), "-9");
    EXPECT_EQ(Utils::FormatUtcOffset(-TimeSpan(0, 5, 0, 0)), "-5");
    EXPECT_EQ(Utils::FormatUtcOffset(TimeSpan::Zero()), "0");
}

TEST(SdkUtils, TheDeviceOffsetFollowsTheLocalZone) {
    const char* previous = std::getenv("TZ");
    // Copied because setenv may invalidate the pointer from getenv. Afterwards the pointer only
    // tells an unset TZ from an empty one.
    std::string saved = previous ? previous : "";
    setenv("TZ", "XXX+9:30", 1);  // POSIX: 9:30 west of UTC
    tzset();
    EXPECT_EQ(Utils::GetUtcOffsetString(), "-9");
    if (previous)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    // The C library keeps the zone it last read, so it has to read the restored one before later
    // tests run.
    tzset();
}

TEST(SdkUtils, UrlValuesAreEscaped) {
    // The é is two bytes in UTF-8, C3 A9, and each is escaped by itself. A space becomes %20, not
    // a plus sign.
    EXPECT_EQ(Utils::EscapeUrl("a b&c=d/é"), "a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(Utils::EscapeUrl("Az09-_.~"), "Az09-_.~");
}

TEST(TovraUtils, TimeFromTwoThousandAndFormats) {
    using Tovra::Utils;
    // Zero is the start of 2000, not of 1970, so 86400 seconds lead to 2 January 2000.
    EXPECT_EQ(Utils::ConvertToUnixTime(DateTime(2000, 1, 1, 0, 0, 0, DateTimeKind::Utc)), 0.0);
    EXPECT_EQ(Utils::ConvertFromUnixTime(86400), DateTime(2000, 1, 2, 0, 0, 0, DateTimeKind::Utc));
    // The argument counts minutes: 135 is 2 hours and 15 minutes, and the seconds read 00. Below
    // 60 the hour is left out.
    EXPECT_EQ(Utils::FormatTime(59), "59:00");
    EXPECT_EQ(Utils::FormatTime(60), "1:00:00");
    EXPECT_EQ(Utils::FormatTime(135), "2:15:00");
    EXPECT_EQ(Utils::FormatTimeSecond(59), "00:59");
    EXPECT_EQ(Utils::FormatTimeSecond(3599), "59:59");
    // 3661 is 3600 + 60 + 1; the hour part appears once there is a full hour.
    EXPECT_EQ(Utils::FormatTimeSecond(3661), "1:01:01");
    // 7322.5 is 2 × 3600 + 2 × 60 + 2.5, and the half second is dropped.
    EXPECT_EQ(Utils::GetHours(7322.5f), 2);
    EXPECT_EQ(Utils::GetMinutes(7322.5f), 2);
    EXPECT_EQ(Utils::GetSeconds(7322.5f), 2);
}

TEST(TovraUtils, NonceAndXor) {
    using Tovra::Utils;
    EXPECT_EQ(Utils::GenerateSHA256NonceFromRawNonce("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    std::u16string input = u"hello, wörld";
    std::u16string key = u"k3y";
    EXPECT_NE(Utils::XOROperator(input, key), input);
    // XOR undoes itself with the same key, here 3 units long against 12 of input. An empty key has
    // nothing to combine with and throws.
    EXPECT_EQ(Utils::XOROperator(Utils::XOROperator(input, key), key), input);
    EXPECT_THROW(Utils::XOROperator(input, u""), std::invalid_argument);

    std::string alphabet = Utils::kNonceAlphabet;
    EXPECT_EQ(alphabet.size(), 64u);
    EXPECT_EQ(alphabet.find('W'), std::string::npos);
    std::string nonce = Utils::GenerateRandomString(200);
    EXPECT_EQ(nonce.size(), 200u);
    for (char c : nonce) EXPECT_NE(alphabet.find(c), std::string::npos);
    // If the characters are drawn evenly from the 64, two equal strings of 32 have a chance of 1
    // in 2^192.
    EXPECT_NE(Utils::GenerateRandomString(32), Utils::GenerateRandomString(32));
    EXPECT_EQ(Utils::GenerateRandomString(1).size(), 1u);
    // A plain EXPECT_THROW would check the type but not the message.
    try {
        Utils::GenerateRandomString(0);
        FAIL() << "a length of 0 must fail";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Expected nonce to have positive length");
    }
}

}  // namespace
