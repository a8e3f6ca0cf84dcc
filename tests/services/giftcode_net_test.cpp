// Gift codes on the services: the seeded table, codes compared lower-cased inside their window,
// wrong codes counted per device (the sixth in ten minutes is refused), an ID token checked when
// one is sent, the admin's table, and malformed requests answered with a clean 4xx.
#include <chrono>
#include <filesystem>
#include <fstream>

#include "ServicesTestServer.h"
#include "services/ServicesClock.h"
#include "services/giftcode/GiftCodeModule.h"

namespace {
using nlohmann::json;

// Starts the server on the repository's seed file before each test, so a table replaced or
// failures counted in one test do not reach the next. Redeem sends a request as a device, and
// PinClock sets the server's time, on which code windows and the failure count depend.
class GiftCodeTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        ServicesSettings settings;
        // The path is built from the source folder, so the tests do not depend on the working
        // directory.
        settings.seedPath = std::string(LANE_SOURCE_DIR) + "/content/services/seed.json";
        Start(settings);
    }
    httplib::Result Redeem(const std::string& code, const std::string& device = "device-a",
                           const std::string& token = "") {
        httplib::Headers headers;
        // Without a token the header is left out entirely, because a token that is sent gets
        // checked.
        if (!token.empty()) headers.emplace("Authorization", "Bearer " + token);
        return client->Post("/giftcode/redeem", headers,
                            json{{"code", code}, {"deviceId", device}}.dump(), "application/json");
    }
    // A request that got no response gives 0, so a comparison fails with a readable value instead
    // of reading an empty result.
    int Status(const httplib::Result& r) { return r ? r->status : 0; }
    // The time must be one that ParseIso can read: otherwise it returns an empty value, and that
    // sets the clock running instead of pinning it.
    void PinClock(const char* iso) { server->Clock().SetFixed(ServicesClock::ParseIso(iso)); }
};

TEST_F(GiftCodeTest, SeededCodesAnswerTheirMailsPublicIdInAnyLetterCase) {
    PinClock("2026-06-01T12:00:00Z");
    for (const char* code : {"lanebattle", "LaneBattle", "LANEBATTLE"}) {
        auto r = Redeem(code);
        ASSERT_EQ(Status(r), 200) << code;
        EXPECT_EQ(Json(r)["giftCode"], "gc_welcome");
    }
    EXPECT_EQ(Json(Redeem("gemrain"))["giftCode"], "gc_gems");
    // Answering a code again is the game's business (the mail's entered flag), not a failure.
    EXPECT_EQ(Status(Redeem("lanebattle")), 200);
}

// The window includes its start and excludes its end. The three times are one second before the
// start, exactly the end, and exactly the start. The two misses count against the device but stay
// below the limit.
TEST_F(GiftCodeTest, OutsideItsWindowACodeIsUnknown) {
    PinClock("2024-12-31T23:59:59Z");
    EXPECT_EQ(Status(Redeem("lanebattle")), 404);
    PinClock("2035-01-01T00:00:00Z");
    EXPECT_EQ(Status(Redeem("lanebattle")), 404) << "the end is not inside";
    PinClock("2025-01-01T00:00:00Z");
    EXPECT_EQ(Status(Redeem("lanebattle")), 200) << "the start is inside";
}

TEST_F(GiftCodeTest, TheSixthWrongCodeOfADeviceInTenMinutesIsRefused) {
    PinClock("2026-06-01T12:00:00Z");
    // The guesses all differ, so the count must belong to the device and not to a code.
    for (int i = 0; i < GiftCodeModule::kMaxFailures; ++i)
        EXPECT_EQ(Status(Redeem("guess" + std::to_string(i))), 404) << i;
    auto refused = Redeem("lanebattle");
    EXPECT_EQ(Status(refused), 429) << "even a right code waits";
    // The clock stands still, so all the failures happened at 12:00:00 and the full ten minutes,
    // 600 seconds, remain.
    EXPECT_EQ(refused->get_header_value("Retry-After"), "600");
    EXPECT_EQ(Status(Redeem("lanebattle", "device-b")), 200) << "another device is not held";
    // This is 601 seconds after the failures, one second past the wait.
    PinClock("2026-06-01T12:10:01Z");
    EXPECT_EQ(Status(Redeem("lanebattle")), 200) << "ten minutes later";
}

TEST_F(GiftCodeTest, AnIdTokenIsCheckedWhenOneIsSent) {
    PinClock("2026-06-01T12:00:00Z");
    // The code itself is right, so the 401 can come only from the token.
    EXPECT_EQ(Status(Redeem("lanebattle", "device-a", "not-a-token")), 401);
    // A signed-in player's token, as the cloud's sign-in gives it, is taken.
    std::ifstream seed(std::string(LANE_SOURCE_DIR) + "/content/services/seed.json");
    // The audience is read from the same seed the server loaded, so it is one the sign-in accepts.
    // This local string hides the fixture's client, but PostJson and Redeem still use the
    // fixture's.
    const std::string client = json::parse(seed)["cloud"]["auth"]["webClientIds"][0];
    // Signing in takes two steps: the provider endpoint issues a token for the identity and
    // audience, then the sign-in exchanges it for a session, whose idToken is what Redeem sends.
    auto provider = PostJson("/cloud/v1/idp/google/token",
                             {{"identity", "ann@example.com"}, {"audience", client}});
    ASSERT_EQ(Status(provider), 200);
    auto session = PostJson("/cloud/v1/auth/idp",
                            {{"provider", "google"}, {"token", Json(provider).value("token", "")}});
    ASSERT_EQ(Status(session), 200) << session->body;
    auto redeemed = Redeem("lanebattle", "device-a", Json(session).value("idToken", ""));
    ASSERT_EQ(Status(redeemed), 200) << redeemed->body;
    EXPECT_EQ(Json(redeemed)["giftCode"], "gc_welcome");
}

TEST_F(GiftCodeTest, TheAdminReplacesTheTable) {
    // The extra braces around the entry make codes a list holding one object. The code is sent
    // with a capital letter to show that the table stores it in lower case.
    auto put = client->Put("/__admin/giftcodes",
                           json{{"codes",
                                 {{{"code", "Spring"},
                                   {"giftCode", "gc_spring"},
                                   {"timeStart", "2026-03-01T00:00:00Z"},
                                   {"timeEnd", "2026-04-01T00:00:00Z"}}}}}
                               .dump(),
                           "application/json");
    ASSERT_EQ(Status(put), 200) << put->body;
    // The pinned time lies inside the new entry's window of March 2026.
    PinClock("2026-03-15T00:00:00Z");
    EXPECT_EQ(Json(Redeem("spring"))["giftCode"], "gc_spring");
    EXPECT_EQ(Status(Redeem("lanebattle", "device-b")), 404) << "the seeded codes are gone";
    auto listed = Json(client->Get("/__admin/giftcodes"));
    ASSERT_EQ(listed["codes"].size(), 1u);
    EXPECT_EQ(listed["codes"][0]["code"], "spring") << "kept lower-cased";

    // The bad tables are a codes value that is not a list, an object without codes, and an entry
    // that lacks its window times.
    for (const json& bad : {json{{"codes", "x"}}, json::object(),
                            json{{"codes", {{{"code", "a"}, {"giftCode", "b"}}}}}}) {
        auto r = client->Put("/__admin/giftcodes", bad.dump(), "application/json");
        EXPECT_EQ(Status(r), 400) << bad.dump();
    }
    EXPECT_EQ(Json(client->Get("/__admin/giftcodes"))["codes"].size(), 1u) << "kept as it was";
}

// A code redeems for whoever reads it: the request record keeps the device, not the code.
TEST_F(GiftCodeTest, TheRequestRecordKeepsNoCode) {
    PinClock("2026-06-01T12:00:00Z");
    ASSERT_EQ(Status(Redeem("LaneBattle")), 200);
    auto records = Recorded("/giftcode/redeem");
    ASSERT_EQ(records.size(), 1u);
    // The whole record is searched, so the code may not turn up in another field either.
    EXPECT_EQ(records.dump().find("LaneBattle"), std::string::npos);
    // The body is kept as text inside the record, so it has to be parsed a second time to look at
    // its members.
    auto kept = json::parse(records[0]["bodyText"].get<std::string>());
    EXPECT_EQ(kept["code"], "***");
    EXPECT_EQ(kept["deviceId"], "device-a");
}

TEST_F(GiftCodeTest, MalformedRequestsGetACleanClientError) {
    // Wrong types, missing members and a device id with a space give 400, while bodies that are
    // too large give 413. The 5000-character device id already exceeds the size limit.
    struct Case {
        std::string body;
        int status;
    } cases[] = {
        {"{not json", 400},
        {"[1, 2]", 400},
        {R"({"deviceId": "device-a"})", 400},
        {R"({"code": 12, "deviceId": "device-a"})", 400},
        {R"({"code": "", "deviceId": "device-a"})", 400},
        {R"({"code": "lanebattle"})", 400},
        {R"({"code": "lanebattle", "deviceId": "a b"})", 400},
        {R"({"code": "lanebattle", "deviceId": ")" + std::string(5000, 'x') + "\"}", 413},
        {R"({"code": ")" + std::string(1 << 20, 'a') + R"(", "deviceId": "device-a"})", 413},
        // Nesting is refused by the server before any handler reads the body.
        {std::string(100000, '['), 400},
    };
    for (const Case& c : cases) {
        auto r = client->Post("/giftcode/redeem", c.body, "application/json");
        // A missing response would mean that the server broke off instead of answering; the
        // message shows just the first 60 characters, as some bodies are very long.
        ASSERT_TRUE(r) << c.body.substr(0, 60);
        EXPECT_EQ(r->status, c.status) << c.body.substr(0, 60);
        EXPECT_TRUE(Json(r).contains("Message")) << r->body;
    }
    // A code far too long is a wrong code, counted like any other.
    PinClock("2026-06-01T12:00:00Z");
    // Two hundred letters still fit the size limit, so the request reaches the lookup and gets 404
    // instead of 413.
    EXPECT_EQ(Status(Redeem(std::string(200, 'a'))), 404);
    EXPECT_EQ(Status(client->Get("/giftcode/redeem")), 405) << "POST only";
}

}  // namespace
