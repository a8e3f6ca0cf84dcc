// The world-time endpoint: a parseable UTC "datetime" close to now, or the pinned instant.
#include <chrono>
#include <regex>

#include "ServicesTestServer.h"
#include "services/ServicesClock.h"

namespace {

using namespace std::chrono;

// Checks the answer of /api/ip against the services' clock in its live and pinned states. The
// clock is pinned through fixedTime before the start, or moved and released through /__admin/clock
// while the server runs. The tests compare the answer's fields with one another, with the system
// clock or with dates worked out by hand.
TEST_F(ServicesTest, WorldTimeAnswersTheCurrentUtcTime) {
    Start();
    auto before = system_clock::now();
    auto result = client->Get("/api/ip");
    auto after = system_clock::now();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, 200);
    EXPECT_EQ(result->get_header_value("Content-Type"), "application/json");
    auto body = Json(result);
    ASSERT_TRUE(body.is_object()) << result->body;

    std::string datetime = body.value("datetime", "");
    EXPECT_TRUE(std::regex_match(
        datetime, std::regex(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}\.\d{6}\+00:00)")))
        << datetime;
    auto instant = ServicesClock::ParseIso(datetime);
    ASSERT_TRUE(instant.has_value());
    // The answer carries only microseconds, so the lower bound is cut to the same precision. With
    // a start at .1234567 s, an answer of .123456 would otherwise look too early. Cutting only
    // lowers a value, so the upper bound needs no such care.
    EXPECT_GE(*instant, floor<microseconds>(before));
    EXPECT_LE(*instant, after);
    EXPECT_EQ(body.value("utc_datetime", ""), datetime);
    EXPECT_EQ(body.value("timezone", ""), "Etc/UTC");
    EXPECT_EQ(body.value("utc_offset", ""), "+00:00");
    EXPECT_EQ(body.value("unixtime", int64_t{0}),
              duration_cast<seconds>(instant->time_since_epoch()).count());
}

TEST_F(ServicesTest, WorldTimeFollowsThePinnedClock) {
    ServicesSettings settings;
    // 21:04:17 at +07:00 is 14:04:17 UTC on the same day.
    settings.fixedTime = "2024-03-09T21:04:17.123456+07:00";
    Start(settings);
    auto body = Json(client->Get("/api/ip"));
    EXPECT_EQ(body.value("datetime", ""), "2024-03-09T14:04:17.123456+00:00");
    EXPECT_EQ(body.value("unixtime", int64_t{0}), 1709993057);
    EXPECT_EQ(body.value("day_of_week", -1), 6);
    // 2024 is a leap year: 31 + 29 + 9 = 69.
    EXPECT_EQ(body.value("day_of_year", -1), 69);
    EXPECT_EQ(body.value("week_number", -1), 10);

    // The admin clock moves it, and unpins it.
    auto moved = PostJson("/__admin/clock", {{"fixedTime", "2026-12-31T23:59:59Z"}});
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->status, 200);
    body = Json(client->Get("/api/ip"));
    EXPECT_EQ(body.value("datetime", ""), "2026-12-31T23:59:59.000000+00:00");
    // 2026 begins on a Thursday, so by ISO 8601 it has 53 weeks and 31 December falls in the last.
    EXPECT_EQ(body.value("week_number", -1), 53);

    EXPECT_EQ(PostJson("/__admin/clock", {{"fixedTime", "yesterday"}})->status, 400);
    // A null time releases the pin, and the next answer must be within a minute of the real time.
    EXPECT_EQ(PostJson("/__admin/clock", {{"fixedTime", nullptr}})->status, 200);
    auto live = ServicesClock::ParseIso(Json(client->Get("/api/ip")).value("datetime", ""));
    ASSERT_TRUE(live.has_value());
    EXPECT_LT(abs(duration_cast<seconds>(*live - system_clock::now()).count()), 60);
}

TEST_F(ServicesTest, ABadPinnedTimeStopsTheStart) {
    ServicesSettings settings;
    // Well formed, but February 2024 has 29 days, so checking the format alone would let it
    // through.
    settings.fixedTime = "2024-02-30T00:00:00Z";
    ServicesServer bad(settings);
    std::string error;
    EXPECT_FALSE(bad.Start(&error));
    EXPECT_NE(error.find("2024-02-30"), std::string::npos) << error;
    EXPECT_FALSE(bad.IsRunning());
}

}  // namespace
