// The ranking, leaderboard and in-house ads endpoints as a hostile caller meets them: no token,
// bad bodies and queries, bad admin documents and creative names that try to leave the folder.
#include <filesystem>
#include <fstream>

#include "ServicesTestServer.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class SdkRankingAdsServicesTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        folder = fs::temp_directory_path() / ("ranking-ads-" + std::to_string(::getpid()));
        fs::create_directories(folder / "creatives");
        std::ofstream(folder / "creatives" / "icon.png") << "PNG";
        std::ofstream(folder / "secret.txt") << "secret";
        std::ofstream(folder / "seed.json") << R"({"sdk": {"ads": {"campaigns": {"1":
            {"id": "c", "ads": [{"type": 1, "name": "../../x", "creative": "icon.png"}]}}}}})";
        ServicesSettings settings;
        settings.seedPath = (folder / "seed.json").string();
        Start(settings);
        server->Store().Execute(
            "INSERT INTO sdk_tokens (token, user_id, issued_at) VALUES (?, ?, 0)",
            {std::string("tok"), std::string("u1")});
    }
    void TearDown() override {
        ServicesTest::TearDown();
        fs::remove_all(folder);
    }
    httplib::Headers Bearer() const { return {{"Authorization", "Bearer tok"}}; }
    fs::path folder;
};

TEST_F(SdkRankingAdsServicesTest, EveryCallNeedsAKnownToken) {
    for (const char* path : {"/api/sdk/ranking/events?rankingType=1&ratingPoint=1",
                             "/api/sdk/ranking/finishes?rankingType=2", "/api/sdk/ranking/claim/x",
                             "/api/leaderboard/global", "/api/ads/config", "/api/ads/load?type=1",
                             "/api/ads/getAdSource?type=6"}) {
        EXPECT_EQ(client->Get(path)->status, 401) << path;
        EXPECT_EQ(client->Get(path, {{"Authorization", "Bearer nope"}})->status, 401) << path;
    }
    EXPECT_EQ(client->Post("/api/leaderboard/update", R"({"score":1})", "application/json")->status,
              401);
}

TEST_F(SdkRankingAdsServicesTest, BadQueriesAndBodiesAre400WithAReason) {
    struct Case {
        const char* method;
        const char* path;
        const char* body;
        int status;
    } cases[] = {
        {"GET", "/api/sdk/ranking/events?rankingType=3", "", 400},
        {"GET", "/api/sdk/ranking/events?rankingType=1&ratingPoint=2,5", "", 400},
        {"GET", "/api/sdk/ranking/events?rankingType=1&ratingPoint=nan", "", 400},
        {"POST", "/api/sdk/ranking/updatescore?rankingType=2", R"({"eventId":1,"score":2})", 400},
        {"POST", "/api/sdk/ranking/updatescore?rankingType=2", R"({"eventId":"none","score":2})",
         404},
        {"POST", "/api/sdk/ranking/leaderboard/x?score=abc&rankingType=1", "", 400},
        {"POST", "/api/leaderboard/update", R"({"score":"12"})", 400},
        {"POST", "/api/leaderboard/update", "[[[[", 400},
        {"GET", "/api/ads/load?type=8", "", 400},
        {"GET", "/api/ads/load?type=../1", "", 400},
        {"POST", "/api/ads/interact", R"({"campId":"c","act":3,"type":1})", 400},
        {"POST", "/api/ads/interact", R"({"campId":"c","act":1,"type":1})", 200},
        {"GET", "/api/sdk/ranking/claim/none?rankingType=1", "", 200},
    };
    for (const Case& c : cases) {
        auto result = std::string(c.method) == "GET"
                          ? client->Get(c.path, Bearer())
                          : client->Post(c.path, Bearer(), c.body, "application/json");
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, c.status) << c.path << " " << result->body;
        if (c.status == 400) EXPECT_TRUE(Json(result).contains("Message")) << c.path;
    }
    // An unknown event is not claimable: "0", never an error.
    EXPECT_EQ(client->Get("/api/sdk/ranking/claim/none?rankingType=1", Bearer())->body, "0");
}

TEST_F(SdkRankingAdsServicesTest, AdminDocumentsAreCheckedAndCreativesStayInTheirFolder) {
    struct Case {
        const char* path;
        json body;
        int status;
    } cases[] = {
        {"/__admin/sdk/ranking/events/e", {{"rankingType", 3}}, 400},
        {"/__admin/sdk/ranking/events/e", {{"rankingType", 1}, {"endTime", "soon"}}, 400},
        {"/__admin/sdk/ranking/events/e",
         {{"rankingType", 1},
          {"endTime", 1},
          {"endClaimTime", 2},
          {"rewards", {{{"topRange", 1}}}}},
         400},
        {"/__admin/sdk/ranking/events/e",
         {{"rankingType", 1}, {"endTime", 1}, {"endClaimTime", 2}},
         200},
        {"/__admin/sdk/ads/campaigns/9", {{"id", "c"}, {"ads", json::array()}}, 400},
        {"/__admin/sdk/ads/campaigns/1", {{"id", "c"}, {"ads", {{{"type", 1}}}}}, 400},
        {"/__admin/sdk/ads/campaigns/1",
         {{"id", "c"}, {"ads", {{{"type", 1}, {"creative", "../secret.txt"}}}}},
         400},
        {"/__admin/sdk/ads/source/6", {{"source", 0}}, 400},
        {"/__admin/sdk/ads/source/6", {{"source", "0"}}, 200},
    };
    for (const Case& c : cases) {
        auto result = client->Put(c.path, c.body.dump(), "application/json");
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status)
            << c.path << " " << c.body.dump() << " " << result->body;
    }
    EXPECT_EQ(client->Get("/api/ads/getAdSource?type=6", Bearer())->body, "0");
    EXPECT_EQ(client->Get("/api/ads/getAdSource?type=4", Bearer())->body, "1");

    // The seeded campaign's url is built from the address the caller used; the device's cache
    // name is passed on as given (the SDK refuses it).
    auto campaign = Json(client->Get("/api/ads/load?type=1", Bearer()));
    EXPECT_EQ(campaign["ads"][0]["url"],
              "http://127.0.0.1:" + std::to_string(server->Port()) + "/cr/icon.png");
    EXPECT_EQ(campaign["ads"][0]["name"], "../../x");
    EXPECT_EQ(client->Get("/cr/icon.png")->body, "PNG");
    for (const char* path : {"/cr/..%2Fsecret.txt", "/cr/.hidden", "/cr/%2e%2e", "/cr/missing.png",
                             "/cr/..%2F..%2Fetc%2Fpasswd"})
        EXPECT_EQ(client->Get(path)->status, 404) << path;
    EXPECT_EQ(client->Get("/api/ads/load?type=2", Bearer())->body, "");
}

}  // namespace
