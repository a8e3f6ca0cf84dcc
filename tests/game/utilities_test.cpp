// Number and duration formats, rounding, dates, localized texts, grayscale copies, the
// clipboard and the nonce helpers.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "core/utilities/Clipboard.h"
#include "core/utilities/Grayscale.h"
#include "core/utilities/Utilities.h"
#include "engine/core/Random.h"
#include "engine/localization/Localization.h"
#include "engine/physics/Collider2D.h"
#include "engine/ui/Text.h"
#include "support/EngineTest.h"

namespace {

// Checks the number, time, text, material, clipboard and nonce helpers by comparing their results
// with literals worked out beforehand. Much of what they use is process-wide: the number culture,
// the localization terms, the cache of gray materials, the random seed, the clipboard backend and
// the source of random bytes. A test that changes such state therefore puts it into a known
// condition first or restores it afterwards, in a fixture or in its own body. The grayscale test
// works on fake materials and images, while the collider test runs on the engine fixture because
// it needs real game objects.
class UtilitiesNumbers : public ::testing::Test {
protected:
    // The culture outlives a test. The empty value brings back "." for decimals and "," for
    // groups, which the other tests of this fixture count on.
    void TearDown() override { Utilities::SetNumberCulture({}); }
};

TEST_F(UtilitiesNumbers, ShortFormatTable) {
    // Shortening starts at 10000, and negative numbers stay whole. Below 100 of a unit one decimal
    // is kept, from 100 on none: 12345 is 12.345K and gives "12.3K", 123456 gives "123K". The
    // suffix is chosen before rounding, so 999999 becomes "1,000K" and not "1M". Past the last
    // suffix the number itself grows: 5e93 is 5000 times 1e90, hence "5,000z".
    const std::vector<std::pair<double, std::string>> cases = {
        {0, "0"},          {9999, "9999"},     {-250000, "-250000"}, {12.5, "12.5"},
        {10000, "10K"},    {12345, "12.3K"},   {99950, "100K"},      {100000, "100K"},
        {123456, "123K"},  {999999, "1,000K"}, {1500000, "1.5M"},    {2000000000, "2B"},
        {7.26e12, "7.3T"}, {1e15, "1a"},       {3.1e18, "3.1b"},     {2.5e27, "2.5e"},
        {4.4e45, "4.4k"},  {9.9e89, "990y"},   {1e90, "1z"},         {5e93, "5,000z"},
    };
    for (auto& [value, expected] : cases) EXPECT_EQ(Utilities::ConvertNumber(value), expected);
}

TEST_F(UtilitiesNumbers, EverySuffixInTurn) {
    // One suffix for each factor of 1000, beginning at 1e6. The list has 29 letters, so the last
    // one stands for 1e6 times 1000 to the 28th, which is the 1e90 of the table above.
    const std::string suffixes = "MBTabcdefghijklmnopqrstuvwxyz";
    double value = 1e6;
    for (char suffix : suffixes) {
        // Doubling keeps the number far from the border between two suffixes, so the small errors
        // gathered by repeated multiplication cannot tip it into the neighbouring one.
        EXPECT_EQ(Utilities::ConvertNumber(value * 2), "2" + std::string(1, suffix));
        value *= 1000;
    }
}

TEST_F(UtilitiesNumbers, CommaDecimalCulture) {
    // The decimal mark comes first, the group mark second. Swapping them would turn every
    // expectation in this test around.
    Utilities::SetNumberCulture({",", "."});
    EXPECT_EQ(Utilities::ConvertNumber(12345), "12,3K");
    // A zero fraction is dropped together with its mark, so 20.0 is written as 20.
    EXPECT_EQ(Utilities::ConvertNumber(20000), "20K");
    // The "." of the group separator is taken for the fraction's start: kept whole.
    EXPECT_EQ(Utilities::ConvertNumber(999999), "1.000,0K");
    // Numbers too small for a suffix follow the culture as well.
    EXPECT_EQ(Utilities::ConvertNumber(12.5), "12,5");
    // A culture with neither mark keeps the whole text.
    Utilities::SetNumberCulture({"'", " "});
    EXPECT_EQ(Utilities::ConvertNumber(12345), "12'3K");
}

TEST_F(UtilitiesNumbers, DefaultTextOfFractionsAndExtremes) {
    // The plain form holds down to 0.0001 and the next smaller power of ten switches to an
    // exponent of at least two digits. At the upper end fifteen digits are still written out,
    // while 1e15, with sixteen, is not.
    EXPECT_EQ(Utilities::DefaultNumberText(0.1), "0.1");
    EXPECT_EQ(Utilities::DefaultNumberText(0.0001), "0.0001");
    EXPECT_EQ(Utilities::DefaultNumberText(0.00001), "1E-05");
    EXPECT_EQ(Utilities::DefaultNumberText(-1.25e20), "-1.25E+20");
    EXPECT_EQ(Utilities::DefaultNumberText(123456789012345), "123456789012345");
    EXPECT_EQ(Utilities::DefaultNumberText(1e15), "1E+15");
}

TEST_F(UtilitiesNumbers, Rounding) {
    // Halves go away from zero on both sides: 2.5 gives 3, -2.5 gives -3 and -0.5 gives -1. 1e20
    // does not fit an int32_t and must stop at the largest value, since a plain cast of such a
    // float is undefined in C++.
    const std::vector<std::pair<float, int32_t>> toInt = {
        {2.5f, 3}, {-2.5f, -3}, {3.5f, 4}, {0.49f, 0}, {-0.5f, -1}, {1e20f, INT32_MAX},
    };
    for (auto [in, out] : toInt) EXPECT_EQ(Utilities::RoundToInt(in), out) << in;

    EXPECT_DOUBLE_EQ(Utilities::RoundTo<double>(1.25, 1), 1.3);
    EXPECT_DOUBLE_EQ(Utilities::RoundTo<double>(-1.25, 1), -1.3);
    EXPECT_DOUBLE_EQ(Utilities::RoundTo<double>(2.345, 2), 2.35);
    // With no decimals kept, the first rounding already yields 3, so there is no half left for the
    // integer step to settle.
    EXPECT_EQ(Utilities::RoundTo<int>(2.5, 0), 3);
    // One decimal kept, then halves to even for the integer.
    EXPECT_EQ(Utilities::RoundTo<int>(2.45, 1), 2);
    // 3.45 becomes 3.5 and then the even 4. Together with 2.45, which becomes 2.5 and then 2, this
    // tells halves to even from halves away from zero.
    EXPECT_EQ(Utilities::RoundTo<int64_t>(3.45, 1), 4);
}

TEST(UtilitiesTime, DurationTables) {
    Localization::Clear();
    // The four unit names passed to the formatters are terms, looked up here. The letters in the
    // results come from this table and not from the arguments.
    Localization::AddTerms("English", {{"Day", "d"}, {"Hour", "h"}, {"Min", "m"}, {"Sec", "s"}});
    auto full = [](int64_t n) {
        return Utilities::FormatTimeSecond(n, "Day", "Hour", "Min", "Sec");
    };
    auto single = [](int64_t n) {
        return Utilities::FormatTimeSecondSingleUnit(n, "Day", "Hour", "Min", "Sec");
    };
    // Each row holds the seconds, the full text and the single-unit text. Units that are zero are
    // left out, so 3601 is "1h1s", but zero itself still gives "0s". Once there are days the
    // seconds are dropped: 90061 is 1 day, 1 hour, 1 minute and 1 second and ends at the minute.
    // The single unit is cut and not rounded: 7199 is one second short of two hours and gives
    // "1h".
    const std::vector<std::tuple<int64_t, std::string, std::string>> cases = {
        {90061, "1d1h1m", "1d"},   {86400, "1d", "1d"},      {3600, "1h", "1h"},
        {3601, "1h1s", "1h"},      {7199, "1h59m59s", "1h"}, {61, "1m1s", "1m"},
        {120, "2m", "2m"},         {59, "59s", "59s"},       {0, "0s", "0s"},
        {172800 + 59, "2d", "2d"},
    };
    for (auto& [n, expectedFull, expectedSingle] : cases) {
        EXPECT_EQ(full(n), expectedFull) << n;
        EXPECT_EQ(single(n), expectedSingle) << n;
    }
    Localization::Clear();
}

TEST(UtilitiesTime, MinutesAndClockParts) {
    // The input is in minutes, so the seconds part stays "00", and the hour appears only when it
    // is not zero. Negative input is divided towards zero, which puts a sign on both parts: -125
    // is -2 hours and -5 minutes, written "-2:-05:00".
    const std::vector<std::pair<int32_t, std::string>> minutes = {
        {125, "2:05:00"}, {60, "1:00:00"}, {5, "05:00"},        {59, "59:00"},
        {0, "00:00"},     {-5, "-05:00"},  {-125, "-2:-05:00"},
    };
    for (auto& [m, expected] : minutes) EXPECT_EQ(Utilities::FormatTime(m), expected) << m;

    // 7325 is 2 * 3600 + 2 * 60 + 5. The fraction is cut off, and a negative time gives the same
    // parts with their signs turned.
    EXPECT_EQ(Utilities::GetHours(7325.9f), 2);
    EXPECT_EQ(Utilities::GetMinutes(7325.9f), 2);
    EXPECT_EQ(Utilities::GetSeconds(7325.9f), 5);
    EXPECT_EQ(Utilities::GetHours(-7325.9f), -2);
    EXPECT_EQ(Utilities::GetMinutes(-7325.9f), -2);
    EXPECT_EQ(Utilities::GetSeconds(-7325.9f), -5);
}

TEST(UtilitiesDates, UnixTimeCountsFrom2020) {
    // The count starts at 2020-01-01, not at 1970, so its results must not be mixed with ordinary
    // Unix timestamps.
    EXPECT_EQ(Utilities::ConvertToUnixTime(DateTime(2020, 1, 1, 0, 0, 0, DateTimeKind::Utc)), 0);
    // One day and one second: 86400 + 1.
    EXPECT_EQ(Utilities::ConvertToUnixTime(DateTime(2020, 1, 2, 0, 0, 1)), 86401);
    // The kind is not converted: a local reading counts its wall clock.
    EXPECT_EQ(Utilities::ConvertToUnixTime(DateTime(2021, 1, 1, 0, 0, 0, DateTimeKind::Local)),
              366 * 86400);
    // Truncated towards zero on both sides of the epoch.
    EXPECT_EQ(Utilities::ConvertToUnixTime(DateTime(2019, 12, 31, 23, 59, 58, 500)), -1);
    EXPECT_EQ(Utilities::ConvertToUnixTime(DateTime(2020, 1, 1, 0, 0, 1, 900)), 1);
}

TEST(UtilitiesDates, ParsingForms) {
    DateTime parsed;
    const DateTime stored(2024, 3, 9, 21, 4, 17, 123, DateTimeKind::Utc);
    // The stored form must bring back the milliseconds and the kind as well, because the
    // comparison covers 123 ms and the kind is checked separately.
    ASSERT_TRUE(Utilities::TryParseDateTime(stored.ToStored(), parsed));
    EXPECT_EQ(parsed, stored);
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc);

    const DateTime unspecified(2024, 3, 9, 0, 0, 0);
    ASSERT_TRUE(Utilities::TryParseDateTime(unspecified.ToStored(), parsed));
    EXPECT_EQ(parsed.Kind(), DateTimeKind::Unspecified);

    // Text without a kind is accepted with a time or as a date alone, which then means midnight.
    ASSERT_TRUE(Utilities::TryParseDateTime("2024-03-09 21:04:17", parsed));
    EXPECT_EQ(parsed, DateTime(2024, 3, 9, 21, 4, 17));
    ASSERT_TRUE(Utilities::TryParseDateTime("2024-03-09", parsed));
    EXPECT_EQ(parsed, DateTime(2024, 3, 9));
    // With slashes the month comes first, so this is the 9th of March, and PM turns 9 into 21.
    ASSERT_TRUE(Utilities::TryParseDateTime("3/9/2024 9:04:17 PM", parsed));
    EXPECT_EQ(parsed, DateTime(2024, 3, 9, 21, 4, 17));
    // Leading zeros and surrounding spaces do no harm.
    ASSERT_TRUE(Utilities::TryParseDateTime(" 03/09/2024 ", parsed));
    EXPECT_EQ(parsed, DateTime(2024, 3, 9));

    // Besides empty and wordy input these fail on their parts: a 30th of February, a month 13, an
    // hour 25 and a year of two digits.
    for (const char* bad :
         {"", "   ", "tomorrow", "2024-02-30", "13/01/2024", "3/9/2024 25:00", "3/9/24"}) {
        // A date other than the minimum goes in first, so the check below proves that a failed
        // parse overwrites the output instead of leaving it alone.
        parsed = DateTime(2000, 1, 1);
        EXPECT_FALSE(Utilities::TryParseDateTime(bad, parsed)) << bad;
        EXPECT_EQ(parsed, DateTime::MinValue()) << bad;
        // This form has no success flag. Callers can recognise a failure only by the minimum date,
        // as nothing is thrown.
        EXPECT_EQ(Utilities::ParseDateTime(bad), DateTime::MinValue()) << bad;
    }
}

class UtilitiesLocalized : public ::testing::Test {
protected:
    void SetUp() override {
        Localization::Clear();
        // "Reward" names x twice and y once, so a replacement that stopped at the first match
        // would show.
        Localization::AddTerms("English", {{"Reward", "{[x]} coins, {[x]} now, {[y]} later"},
                                           {"Other", "other {[x]}"}});
    }
    void TearDown() override { Localization::Clear(); }
};

TEST_F(UtilitiesLocalized, RecordParametersFillEveryPlaceholder) {
    LocalizedTextInfor info("Reward");
    info.SetParameter("x", "5");
    info.SetParameter("y", "7");
    // Setting a name again replaces its value: the result holds 6 and no trace of 5.
    info.SetParameter("x", "6");
    EXPECT_EQ(Utilities::GetLocalizedString(info), "6 coins, 6 now, 7 later");
    // Looked up by its term alone, the text keeps its placeholders as written.
    EXPECT_EQ(Utilities::GetLocalizedString("Reward"), "{[x]} coins, {[x]} now, {[y]} later");
    // Case-sensitive names: "X" fills nothing.
    LocalizedTextInfor upper("Reward");
    upper.SetParameter("X", "1");
    EXPECT_EQ(Utilities::GetLocalizedString(upper), "{[x]} coins, {[x]} now, {[y]} later");

    LocalizedTextInfor read;
    // In JSON the parameters are a list of Name and Value pairs, not an object keyed by name.
    read.FromJson(nlohmann::json::parse(
        R"({"localizedString": "Other", "localizedParameterValues": [{"Name": "x", "Value": "9"}]})"));
    EXPECT_EQ(Utilities::GetLocalizedString(read), "other 9");
}

// A noun after a number takes its singular form only for 1.
TEST_F(UtilitiesLocalized, PluralFormsFollowTheirNumber) {
    // After the colon stand the form for 1 and, behind the bar, the form for other numbers. Each
    // form follows the parameter in its own brackets: with x = 1 and y = 3 the text takes "battle"
    // from x and "b" from y.
    Localization::AddTerms("English",
                           {{"Play", "Play {[x]} more {[x]:battle|battles}, {[y]:a|b}"}});
    // 0 takes the plural, and 11 shows that the whole number counts and not its last digit.
    struct Case {
        const char* x;
        const char* want;
    } cases[] = {{"1", "Play 1 more battle, b"},
                 {"2", "Play 2 more battles, b"},
                 {"0", "Play 0 more battles, b"},
                 {"11", "Play 11 more battles, b"}};
    for (const Case& c : cases) {
        LocalizedTextInfor info("Play");
        info.SetParameter("x", c.x);
        info.SetParameter("y", "3");
        EXPECT_EQ(Utilities::GetLocalizedString(info), c.want) << c.x;
    }
    // A form without its bar is left as written.
    Localization::AddTerms("English", {{"Broken", "{[x]:battle} left"}});
    LocalizedTextInfor broken("Broken");
    broken.SetParameter("x", "1");
    EXPECT_EQ(Utilities::GetLocalizedString(broken), "{[x]:battle} left");
}

TEST_F(UtilitiesLocalized, TextsTakeOnlyWhatTheyCarry) {
    Text plain;
    plain.text = "Hello";
    Utilities::SetLocalizedText(&plain, "Other");
    EXPECT_EQ(plain.Rendered(), "Hello") << "a text without a term is not localized";
    // A text that does not use parameters ignores a single value too, so its list stays empty.
    Utilities::SetLocalizedParameterValue(&plain, "x", "1");
    EXPECT_TRUE(plain.parameters.empty());

    LocalizedTextInfor info("Reward");
    info.SetParameter("x", "3");
    info.SetParameter("y", "4");

    // Without useParameters only the term changes. The text's own x stays "kept" although the
    // record carries x = 3.
    Text localized;
    localized.term = "Other";
    localized.SetParameter("x", "kept");
    Utilities::SetLocalizedText(&localized, info);
    EXPECT_EQ(localized.term, "Reward");
    EXPECT_EQ(*localized.Parameter("x"), "kept") << "no parameters without useParameters";

    Text withParameters;
    withParameters.term = "Other";
    withParameters.useParameters = true;
    // The record's parameters replace the whole list instead of being merged into it, so a name
    // the record lacks must be gone afterwards.
    withParameters.SetParameter("stale", "1");
    Utilities::SetLocalizedText(&withParameters, info);
    EXPECT_EQ(withParameters.Parameter("stale"), nullptr);
    EXPECT_EQ(withParameters.Rendered(), "3 coins, 3 now, 4 later");
    // Setting one value leaves the others in place: x stays 3 while y turns from 4 to 8.
    Utilities::SetLocalizedParameterValue(&withParameters, "y", "8");
    EXPECT_EQ(withParameters.Rendered(), "3 coins, 3 now, 8 later");

    // An empty record keeps the text's parameters.
    Utilities::SetLocalizedText(&withParameters, LocalizedTextInfor("Reward"));
    EXPECT_EQ(*withParameters.Parameter("y"), "8");
    Utilities::SetLocalizedText(static_cast<Text*>(nullptr), info);
}

// Keeps its floats in a map so that a test can read back what was set on a copy. Cloning copies
// the map as well.
class FakeMaterial : public IGrayscaleMaterial {
public:
    std::shared_ptr<IGrayscaleMaterial> CloneMaterial() const override {
        auto copy = std::make_shared<FakeMaterial>(*this);
        ++clones;
        return copy;
    }
    void SetFloat(const std::string& property, float value) override { floats[property] = value; }
    std::map<std::string, float> floats;
    // Static because cloning is const and the count runs over all instances. A test must set it to
    // zero before relying on it.
    static inline int clones = 0;
};

// Holds its material by shared pointer, so comparing two images' pointers tells whether they share
// one copy.
class FakeImage : public IGrayscaleImage {
public:
    std::shared_ptr<IGrayscaleMaterial> GetGrayscaleMaterial() const override { return material; }
    void SetGrayscaleMaterial(std::shared_ptr<IGrayscaleMaterial> m) override {
        material = std::move(m);
    }
    std::shared_ptr<IGrayscaleMaterial> material;
};

// Valid only after the image has been grayed: the cast assumes a FakeMaterial, and at() throws if
// the amount was never set.
float AmountOf(const FakeImage& image) {
    return static_cast<FakeMaterial&>(*image.material).floats.at("_GrayscaleAmount");
}

TEST(UtilitiesGrayscale, CopiesAreSharedPerSourceAndPercent) {
    // The cache is shared by the whole process, so it is emptied before and after to keep the
    // clone counts exact.
    GrayscaleMaterials::Clear();
    FakeMaterial::clones = 0;
    auto source = std::make_shared<FakeMaterial>();
    FakeImage a, b, c;
    // All three images start from one source, which is half of what a copy is shared by. The other
    // half is the percent.
    a.material = b.material = c.material = source;

    Utilities::SetImageGrayscaleAmount(&a, 0.125f);
    Utilities::SetImageGrayscaleAmount(&b, 0.12f);
    EXPECT_EQ(a.material, b.material) << "0.125 and 0.12 both round to 12 percent";
    EXPECT_NE(a.material, source);
    EXPECT_FLOAT_EQ(AmountOf(b), 0.125f) << "the copy keeps the first amount";
    EXPECT_EQ(FakeMaterial::clones, 1);

    // Graying a gray image again starts from the source, not from the copy.
    Utilities::SetImageGrayscaleAmount(&a, 1.0f);
    // c still wears the source while a wore the 12 percent copy. Both arrive at the same material
    // only because the copy remembers its source, and just one clone is added.
    Utilities::SetImageGrayscaleAmount(&c, 1.0f);
    EXPECT_EQ(a.material, c.material);
    EXPECT_EQ(FakeMaterial::clones, 2);
    // Out-of-range amounts share the clamped percent but keep their own number.
    FakeImage d;
    d.material = source;
    Utilities::SetImageGrayscaleAmount(&d, 3.0f);
    EXPECT_EQ(d.material, c.material);

    // A copy no image uses any more is made again when asked for.
    b.material = source;
    Utilities::SetImageGrayscaleAmount(&b, 0.13f);
    EXPECT_EQ(FakeMaterial::clones, 3);
    EXPECT_FLOAT_EQ(AmountOf(b), 0.13f);

    // An image without a material stays without one, and a null image is ignored.
    FakeImage empty;
    Utilities::SetImageGrayscaleAmount(&empty, 0.5f);
    Utilities::SetImageGrayscaleAmount(nullptr, 0.5f);
    EXPECT_EQ(empty.material, nullptr);
    GrayscaleMaterials::Clear();
}

TEST(UtilitiesOther, ShuffleIsAPermutationFromTheSeededSource) {
    Random::Seed(7);
    // The 2 appears twice because is_permutation also compares how often each value occurs, so a
    // lost or doubled element would be noticed.
    std::vector<int> input = {1, 2, 2, 3, 4, 5, 6, 7, 8, 9};
    std::vector<int> original = input;
    std::vector<int> shuffled = Utilities::ShuffleIntList(input);
    // Shuffling empties the list it is given, so a caller who still needs the numbers has to pass
    // a copy, as is done below.
    EXPECT_TRUE(input.empty());
    EXPECT_TRUE(std::is_permutation(shuffled.begin(), shuffled.end(), original.begin()));

    // The same seed and the same input must give the same order, which ties the shuffle to this
    // random source.
    Random::Seed(7);
    std::vector<int> again = original;
    EXPECT_EQ(Utilities::ShuffleIntList(again), shuffled);

    std::set<std::vector<int>> seen;
    for (int i = 0; i < 20; ++i) {
        std::vector<int> copy = original;
        seen.insert(Utilities::ShuffleIntList(copy));
    }
    // The random source runs on from one shuffle to the next, so the orders have to differ. The
    // bound is far below twenty to leave room for repeats.
    EXPECT_GT(seen.size(), 10u);
}

TEST(UtilitiesOther, ClipboardGoesToTheInstalledBackend) {
    Utilities::CopyToClipboard("gift-code");
    EXPECT_EQ(Clipboard::GetText(), "gift-code");
    std::string system;
    // The handlers capture a local string by reference, so they have to be uninstalled before the
    // test ends.
    Clipboard::Install([&](const std::string& t) { system = t; }, [&] { return system; });
    Utilities::CopyToClipboard("another");
    EXPECT_EQ(system, "another");
    EXPECT_EQ(Clipboard::GetText(), "another");
    Clipboard::Install({}, {});
    // The built-in text was not touched while the backend was installed, so the older value is
    // back.
    EXPECT_EQ(Clipboard::GetText(), "gift-code");
}

class UtilitiesColliders : public EngineTest {};

TEST_F(UtilitiesColliders, OverlapOfTwoColliders) {
    auto* a = GameObject::Create("A")->AddComponent<Collider2D>();
    auto* b = GameObject::Create("B")->AddComponent<Collider2D>();
    // 0.8 and 1.2 lie on either side of the distance at which two default colliders part.
    b->GetTransform()->SetPosition({0.8f, 0, 0});
    EXPECT_TRUE(Utilities::Collider2DIsOverlapping(a, b));
    b->GetTransform()->SetPosition({1.2f, 0, 0});
    EXPECT_FALSE(Utilities::Collider2DIsOverlapping(a, b));
    // At 0.5 the two would overlap, so the result below is owed to the disabled collider alone.
    b->GetTransform()->SetPosition({0.5f, 0, 0});
    b->SetEnabled(false);
    EXPECT_FALSE(Utilities::Collider2DIsOverlapping(a, b));
    EXPECT_FALSE(Utilities::Collider2DIsOverlapping(a, nullptr));
}

TEST(UtilitiesOther, NonceAndDigest) {
    // The 64 characters a nonce may use: digits, letters of both cases without the capital W, and
    // three marks.
    const std::string allowed = "0123456789ABCDEFGHIJKLMNOPQRSTUVXYZabcdefghijklmnopqrstuvwxyz-._";
    std::set<char> used;
    for (int length : {1, 15, 16, 17, 32, 200}) {
        std::string nonce = Utilities::GenerateRandomString(length);
        ASSERT_EQ(nonce.size(), static_cast<size_t>(length));
        for (char c : nonce) {
            EXPECT_NE(allowed.find(c), std::string::npos) << c;
            used.insert(c);
        }
    }
    // The six lengths add up to 281 characters, enough to expect well over 40 of the 64.
    EXPECT_GT(used.size(), 40u) << "the characters spread over the set";
    EXPECT_NE(Utilities::GenerateRandomString(32), Utilities::GenerateRandomString(32));
    for (int bad : {0, -3}) {
        try {
            Utilities::GenerateRandomString(bad);
            // Reached only if nothing was thrown. Without it a missing exception would pass
            // unnoticed.
            ADD_FAILURE() << "length " << bad << " must raise";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Expected nonce to have positive length");
        }
    }
    // A failing source raises rather than handing out a short or empty nonce.
    int calls = 0;
    // Fills the buffer and reports success on the first call, then failure on the second. Twenty
    // characters need more than one call, so the failure comes halfway, and the count of 2 shows
    // that it is not retried.
    Utilities::SetRandomBytesSourceForTests([&](unsigned char* out, int count) {
        std::fill(out, out + count, 1);
        return ++calls < 2;
    });
    EXPECT_THROW(Utilities::GenerateRandomString(20), std::runtime_error);
    EXPECT_EQ(calls, 2);
    // An empty function restores the regular source. This must happen before the test ends, as the
    // replacement refers to the local counter.
    Utilities::SetRandomBytesSourceForTests({});
    EXPECT_EQ(Utilities::GenerateRandomString(20).size(), 20u);

    EXPECT_EQ(Utilities::GenerateSHA256NonceFromRawNonce(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(Utilities::GenerateSHA256NonceFromRawNonce("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The text's UTF-8 bytes are digested.
    EXPECT_EQ(Utilities::GenerateSHA256NonceFromRawNonce("\xc3\xa9"),
              "4a99557e4033c3539de2eb65472017cad5f9557f7a0625a09f1c3f6e2ba69c4c");
}

}  // namespace
