// The request recorder: what arrived, byte for byte, readable through the admin endpoints.
#include "ServicesTestServer.h"
#include "services/Encoding.h"

namespace {

std::string HeaderOf(const nlohmann::json& record, const std::string& name) {
    for (const auto& pair : record["headers"]) {
        if (pair[0] == name) return pair[1];
    }
    return "<absent>";
}

TEST_F(ServicesTest, RecorderKeepsEveryRequestAsReceived) {
    Start();
    std::string binary("\x00\x01\xff\x80msgpack\xc0", 12);
    httplib::Headers headers{{"Authorization", "Bearer tok"}, {"PackageName", "com.lane.battle"}};
    auto posted = client->Post("/api/analytic/log/event/batch?page=2&x=a%20b", headers, binary,
                               "application/x-msgpack");
    ASSERT_TRUE(posted);
    // The batch endpoint does not know the token.
    EXPECT_EQ(posted->status, 401);
    ASSERT_TRUE(client->Get("/api/ip"));

    auto all = Recorded();
    ASSERT_EQ(all.size(), 2u) << all.dump(2);
    const auto& first = all[0];
    EXPECT_EQ(first["method"], "POST");
    EXPECT_EQ(first["path"], "/api/analytic/log/event/batch");
    EXPECT_EQ(first["query"], "page=2&x=a%20b");
    EXPECT_EQ(first["status"], 401);
    EXPECT_EQ(first["fault"], "");
    EXPECT_EQ(first["bodySize"], binary.size());
    EXPECT_EQ(Base64Decode(first["bodyBase64"].get<std::string>()), binary);
    EXPECT_EQ(first["bodyHex"], HexEncode(binary));
    EXPECT_FALSE(first.contains("bodyText"));
    EXPECT_EQ(HeaderOf(first, "Authorization"), "Bearer tok");
    EXPECT_EQ(HeaderOf(first, "PackageName"), "com.lane.battle");
    EXPECT_EQ(HeaderOf(first, "Content-Type"), "application/x-msgpack");
    // Only what the client sent: not the connection details the library adds.
    EXPECT_EQ(HeaderOf(first, "REMOTE_ADDR"), "<absent>");
    EXPECT_TRUE(ServicesClock::ParseIso(first["time"].get<std::string>()).has_value());

    EXPECT_EQ(all[1]["path"], "/api/ip");
    EXPECT_EQ(all[1]["status"], 200);
    EXPECT_LT(all[0]["id"].get<int64_t>(), all[1]["id"].get<int64_t>());

    // The same through the C++ side, with case-insensitive header lookup.
    auto records = server->Recorder().List("/api/analytic");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].body, binary);
    EXPECT_EQ(records[0].Header("packagename"), "com.lane.battle");
}

TEST_F(ServicesTest, RecorderFiltersByPrefixIgnoresAdminAndClears) {
    Start();
    client->Get("/api/ip");
    client->Post("/api/user/set", R"({"a":1})", "application/json");
    client->Get("/api%25x");  // "%" in a path is not a wildcard
    client->Get("/__admin/health");

    EXPECT_EQ(Recorded().size(), 3u);
    auto user = Recorded("/api/user");
    ASSERT_EQ(user.size(), 1u);
    EXPECT_EQ(user[0]["bodyText"], R"({"a":1})");
    EXPECT_EQ(Recorded("/api/").size(), 2u);
    EXPECT_EQ(Recorded("/api%").size(), 1u);
    EXPECT_EQ(Recorded("/nothing").size(), 0u);

    auto cleared = client->Delete("/__admin/requests");
    ASSERT_TRUE(cleared);
    EXPECT_EQ(Json(cleared)["deleted"], 3);
    EXPECT_EQ(Recorded().size(), 0u);
}

TEST_F(ServicesTest, RecorderDropsTheOldestPastItsLimit) {
    ServicesSettings settings;
    settings.maxRecordedRequests = 3;
    Start(settings);
    for (int i = 0; i < 5; ++i) client->Get(("/n/" + std::to_string(i)).c_str());
    auto all = Recorded();
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]["path"], "/n/2");
    EXPECT_EQ(all[2]["path"], "/n/4");
}

}  // namespace
