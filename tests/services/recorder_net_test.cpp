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
    // The token itself is never kept: "Bearer " and the first 8 hex digits of its SHA-256.
    EXPECT_EQ(HeaderOf(first, "Authorization"), "Bearer 1a7674eb");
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

TEST_F(ServicesTest, RecorderKeepsNoSecretOfHeadersOrJsonBodies) {
    Start();
    const std::string token = "secret-token-123";
    httplib::Headers headers{{"Authorization", "Bearer " + token}, {"X-Api-Key", "k-42-k-42"}};
    const std::string body =
        R"({"name":"Ann","password":"hunter2","profile":{"accessToken":"t-999-t","age":3},)"
        R"("list":[{"clientSecret":"s-77-s"}]})";
    client->Post("/api/user/set?token=q-55-q&page=2", headers, body, "application/json");
    // A body without secrets keeps its own bytes, spacing included.
    client->Post("/api/user/set", headers, R"({ "name" : "Bo" })", "application/json");

    auto listed = client->Get("/__admin/requests");
    ASSERT_TRUE(listed);
    for (const char* secret :
         {"secret-token-123", "k-42-k-42", "hunter2", "t-999-t", "s-77-s", "q-55-q"})
        EXPECT_EQ(listed->body.find(secret), std::string::npos) << secret;
    auto all = Json(listed);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(HeaderOf(all[0], "Authorization"), "Bearer 11a2ff94");
    EXPECT_EQ(all[0]["query"], "token=***&page=2");
    auto kept = nlohmann::json::parse(all[0]["bodyText"].get<std::string>());
    EXPECT_EQ(kept["name"], "Ann");
    EXPECT_EQ(kept["password"], "***");
    EXPECT_EQ(kept["profile"]["accessToken"], "***");
    EXPECT_EQ(kept["profile"]["age"], 3);
    EXPECT_EQ(kept["list"][0]["clientSecret"], "***");
    EXPECT_EQ(all[0]["bodySize"], body.size());
    EXPECT_EQ(all[1]["bodyText"], R"({ "name" : "Bo" })");
}

TEST_F(ServicesTest, RecorderCutsBigBodiesAndPagesItsListing) {
    ServicesSettings settings;
    settings.maxRecordedBodyBytes = 1024;
    Start(settings);
    const std::string big(300 * 1024, 'x');
    auto posted = client->Post("/api/blob", big, "application/octet-stream");
    ASSERT_TRUE(posted);
    // A big JSON document with a secret past the cut: the kept part still shows no secret.
    std::string json = R"({"filler":")" + std::string(5000, 'y') + R"(","token":"zz-top-zz"})";
    client->Post("/api/blob", json, "application/json");
    for (int i = 0; i < 3; ++i) client->Get(("/n/" + std::to_string(i)).c_str());

    auto records = server->Recorder().List("/api/blob");
    ASSERT_EQ(records.size(), 2u);
    EXPECT_EQ(records[0].body, big.substr(0, 1024));
    EXPECT_EQ(records[0].bodySize, big.size());
    EXPECT_TRUE(records[0].bodyTruncated);
    EXPECT_LE(records[1].body.size(), 1024u);
    EXPECT_TRUE(records[1].bodyTruncated);

    // Pages of 2: five records in three pages, each naming where the next one starts.
    std::vector<std::string> paths;
    std::string after = "0";
    for (int page = 0; page < 5 && !after.empty(); ++page) {
        httplib::Params params{{"limit", "2"}, {"after", after}};
        auto result = client->Get("/__admin/requests", params, httplib::Headers{});
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
        for (const auto& record : Json(result)) paths.push_back(record["path"]);
        after = result->get_header_value("X-Next-After");
    }
    EXPECT_EQ(paths, (std::vector<std::string>{"/api/blob", "/api/blob", "/n/0", "/n/1", "/n/2"}));
    for (const char* bad : {"limit=0", "limit=-1", "after=x"})
        EXPECT_EQ(client->Get((std::string("/__admin/requests?") + bad).c_str())->status, 400)
            << bad;
}

}  // namespace
