// The analytics services as a plain HTTP client sees them: the batch's checks, events stored
// once by id, session times, the admin views, and faults applied after handling.
#include <msgpack.hpp>

#include "ServicesTestServer.h"

namespace {

using Event = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

std::string Batch(const std::vector<Event>& events) {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(&buffer);
    pk.pack_array(static_cast<uint32_t>(events.size()));
    for (const auto& [name, parameters] : events) {
        pk.pack_array(2);
        pk.pack(name);
        pk.pack_array(static_cast<uint32_t>(parameters.size()));
        for (const auto& [n, v] : parameters) {
            pk.pack_array(2);
            pk.pack(n);
            pk.pack(v);
        }
    }
    return std::string(buffer.data(), buffer.size());
}

class SdkAnalyticsTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Start();
        // A token as the login hands it out.
        server->Store().Execute(
            "INSERT INTO sdk_tokens (token, user_id, issued_at) VALUES ('tok', 'u-1', 0)");
    }
    httplib::Result Post(const std::string& body, const std::string& token = "tok",
                         const std::string& type = "application/x-msgpack") {
        httplib::Headers headers{{"Authorization", "Bearer " + token}};
        return client->Post("/api/analytic/log/event/batch", headers, body, type);
    }
    nlohmann::json Stats() { return Json(client->Get("/__admin/sdk/events/stats")); }
};

TEST_F(SdkAnalyticsTest, BatchesAreCheckedBeforeAnythingIsStored) {
    const std::string good = Batch({{"e", {{"eventId", "a1"}}}});
    struct Case {
        std::string body, token, type;
        int status;
    };
    const Case cases[] = {
        {good, "nope", "application/x-msgpack", 401},
        {good, "tok", "application/json", 415},
        {"\xc1", "tok", "application/x-msgpack", 400},
        {Batch({{"", {}}}), "tok", "application/x-msgpack", 400},
        {std::string("\x91\x92\xa1"
                     "e\x91\x92\x01\x02",
                     8),
         "tok", "application/x-msgpack", 400},
        // Deeper than any batch needs.
        {std::string(40, '\x91') + "\xc0", "tok", "application/x-msgpack", 400},
        // Texts that are not UTF-8 could never be served back as JSON.
        {Batch({{"e", {{"eventId", "a2"}, {"level", "1\xff"}}}}), "tok", "application/x-msgpack",
         400},
        {Batch({{"e", {{"n\xc3\x28", "1"}}}}), "tok", "application/x-msgpack", 400},
        {Batch({{"e\xed\xa0\x80", {}}}), "tok", "application/x-msgpack", 400},
        // A sound batch followed by more bytes is not one batch.
        {good + "\xc0", "tok", "application/x-msgpack", 400},
        {good + good, "tok", "application/x-msgpack", 400},
    };
    for (const Case& c : cases) {
        auto r = Post(c.body, c.token, c.type);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, c.status) << r->body;
    }
    EXPECT_EQ(Stats(), nlohmann::json({{"stored", 0}, {"duplicates", 0}, {"withoutId", 0}}));
}

TEST_F(SdkAnalyticsTest, AStorageFailureIsLoggedAndAnswered500) {
    server->Store().Execute("DROP TABLE sdk_events");
    auto r = Post(Batch({{"e", {{"eventId", "a1"}}}}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 500);
    EXPECT_NE(logged.find("could not store 1 analytics events"), std::string::npos) << logged;
}

TEST_F(SdkAnalyticsTest, EventsAreStoredOnceByIdAndWithoutOneAlways) {
    auto r = Post(Batch({{"level_log", {{"eventId", "a1"}, {"currentLevel", "0_0"}}},
                         {"level_log", {{"eventId", "a2"}}},
                         {"old", {}}}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200);
    EXPECT_EQ(r->body, "");
    ASSERT_EQ(Post(Batch({{"level_log", {{"eventId", "a1"}}}, {"old", {}}}))->status, 200);
    EXPECT_EQ(Stats(), nlohmann::json({{"stored", 4}, {"duplicates", 1}, {"withoutId", 2}}));

    auto levels = Json(client->Get("/__admin/sdk/events?name=level_log"));
    ASSERT_EQ(levels.size(), 2u);
    EXPECT_EQ(levels[0]["eventId"], "a1");
    EXPECT_EQ(levels[0]["userId"], "u-1");
    EXPECT_EQ(levels[0]["parameters"][1],
              nlohmann::json({{"name", "currentLevel"}, {"value", "0_0"}}));
}

TEST_F(SdkAnalyticsTest, AFaultAfterHandlingKeepsTheEventsAndLosesTheAnswer) {
    AddFault({{"path", "/api/analytic"}, {"status", 503}, {"afterHandling", true}, {"count", 1}});
    auto r = Post(Batch({{"e", {{"eventId", "x"}}}}));
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 503);
    AddFault({{"path", "/api/analytic"}, {"drop", true}, {"afterHandling", true}, {"count", 1}});
    EXPECT_FALSE(Post(Batch({{"e", {{"eventId", "y"}}}})));
    // The client sends again: the copies are refused.
    Post(Batch({{"e", {{"eventId", "x"}}}, {"e", {{"eventId", "y"}}}}));
    EXPECT_EQ(Stats(), nlohmann::json({{"stored", 2}, {"duplicates", 2}, {"withoutId", 0}}));
    EXPECT_EQ(Recorded("/api/analytic")[0]["fault"], "status-after");
}

TEST_F(SdkAnalyticsTest, SessionTimesNeedATokenAndAWholeDuration) {
    httplib::Headers auth{{"Authorization", "Bearer tok"}};
    EXPECT_EQ(
        client->Get("/api/analytic/log/sessiontime?duration=5&isFirstSessionTime=True")->status,
        401);
    EXPECT_EQ(client->Get("/api/analytic/log/sessiontime?duration=x", auth)->status, 400);
    EXPECT_EQ(client->Get("/api/analytic/log/sessiontime?duration=42&isFirstSessionTime=True", auth)
                  ->status,
              200);
    auto sessions = Json(client->Get("/__admin/sdk/sessions"));
    ASSERT_EQ(sessions.size(), 1u);
    EXPECT_EQ(sessions[0]["duration"], 42);
    EXPECT_EQ(sessions[0]["isFirstSessionTime"], true);
}

}  // namespace
