// The SDK's services as a client that is not the SDK sees them: the login's MessagePack, the
// token check on every authenticated call, and the stand-in's own settings.
#include <msgpack.hpp>

#include "ServicesTestServer.h"

namespace {

std::string LoginBody(const std::string& appId, const std::string& deviceId,
                      const std::string& version = "1.0") {
    msgpack::sbuffer buffer;
    msgpack::packer<msgpack::sbuffer> pk(&buffer);
    pk.pack_array(18);
    pk.pack(appId);
    pk.pack(deviceId);
    pk.pack(version);
    pk.pack(1);
    for (int i = 0; i < 7; ++i) pk.pack(std::string("x"));
    pk.pack(4);
    pk.pack(2048);
    pk.pack(std::string(""));
    pk.pack(int64_t{638000000000000000});
    pk.pack(std::string("VN"));
    pk.pack(std::string("store"));
    pk.pack(std::string("7"));
    return std::string(buffer.data(), buffer.size());
}

struct Answer {
    std::string token;
    int64_t utcTime = 0;
    std::string userId;
    int64_t logBatchSize = 0, delayTimeSendScore = 0;
    bool isTest = false;
    bool isNew = false;
};

Answer ReadAnswer(const std::string& body) {
    auto handle = msgpack::unpack(body.data(), body.size());
    const auto& a = handle.get().via.array;
    EXPECT_EQ(a.size, 10u);
    Answer out;
    out.token = a.ptr[0].as<std::string>();
    out.utcTime = a.ptr[1].as<int64_t>();
    out.userId = a.ptr[2].as<std::string>();
    out.logBatchSize = a.ptr[3].as<int64_t>();
    out.delayTimeSendScore = a.ptr[4].as<int64_t>();
    out.isTest = a.ptr[6].as<bool>();
    out.isNew = a.ptr[7].as<bool>();
    return out;
}

class SdkServicesTest : public ServicesTest {
protected:
    void SetUp() override {
        ServicesTest::SetUp();
        Start();
    }
    httplib::Result Login(const std::string& body,
                          const std::string& type = "application/x-msgpack") {
        return client->Post("/api/auth/sdk/login", body, type);
    }
};

TEST_F(SdkServicesTest, TheLoginKnowsTheDeviceAgainAndHandsOutTokens) {
    auto first = Login(LoginBody("app", "dev-1"));
    ASSERT_TRUE(first);
    ASSERT_EQ(first->status, 200) << first->body;
    EXPECT_EQ(first->get_header_value("Content-Type"), "application/x-msgpack");
    Answer a = ReadAnswer(first->body);
    EXPECT_TRUE(a.isNew);
    EXPECT_FALSE(a.token.empty());
    EXPECT_GT(a.utcTime, 638000000000000000);

    Answer b = ReadAnswer(Login(LoginBody("app", "dev-1"))->body);
    EXPECT_FALSE(b.isNew);
    EXPECT_EQ(b.userId, a.userId);
    EXPECT_NE(b.token, a.token);
    Answer other = ReadAnswer(Login(LoginBody("app", "dev-2"))->body);
    EXPECT_NE(other.userId, a.userId);

    auto users = Json(client->Get("/__admin/sdk/users"));
    ASSERT_EQ(users.size(), 2u);
    EXPECT_EQ(users[0]["lastLogin"]["processorCount"], 4);
    EXPECT_EQ(users[0]["lastLogin"]["installChannel"], "store");
    EXPECT_EQ(users[0]["country"], "VN");
}

TEST_F(SdkServicesTest, MalformedLoginsAreRefusedWithAReason) {
    const std::pair<std::string, int> cases[] = {
        {"", 400},
        {"{\"appId\":\"app\"}", 400},
        {std::string("\x93\xa1"
                     "a\x01\xa1"
                     "b",
                     6),
         400},  // an integer where a text goes
        {LoginBody("", "dev"), 400},
        {LoginBody("app", "dev", ""), 400},
        // A sound record followed by more bytes is not one record.
        {LoginBody("app", "dev") + "\xc0", 400},
        {LoginBody("app", "dev") + LoginBody("app", "dev"), 400},
    };
    for (const auto& [body, status] : cases) {
        auto r = Login(body);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, status) << r->body;
        EXPECT_TRUE(Json(r).contains("Message"));
    }
    auto json = Login(LoginBody("app", "dev"), "application/json");
    ASSERT_TRUE(json);
    EXPECT_EQ(json->status, 415);
}

TEST_F(SdkServicesTest, AHeadRequestUsesUpNoClaim) {
    Answer user = ReadAnswer(Login(LoginBody("app", "dev-1"))->body);
    httplib::Headers auth{{"Authorization", "Bearer " + user.token}};
    ASSERT_EQ(client
                  ->Post("/__admin/sdk/notifications", R"({"id":"n1","data":{"gems":5}})",
                         "application/json")
                  ->status,
              200);
    for (const char* path : {"/api/user/notification/claim/n1",
                             "/api/sdk/ranking/claim/r1?rankingType=1", "/api/ip"}) {
        auto head = client->Head(path, auth);
        ASSERT_TRUE(head) << path;
        EXPECT_EQ(head->status, 405) << path;
    }
    auto claimed = client->Get("/api/user/notification/claim/n1", auth);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(Json(claimed)["gems"], 5) << claimed->body;
}

TEST_F(SdkServicesTest, EveryAuthenticatedCallChecksTheToken) {
    std::string token = ReadAnswer(Login(LoginBody("app", "dev-1"))->body).token;
    struct Call {
        std::string method, path, body;
    };
    const Call calls[] = {
        {"POST", "/api/user/set", "{\"a\":1}"},
        {"GET", "/api/user/properties?fields=", ""},
        {"GET", "/api/user/update/install-channel?installChannel=s&userClassify=", ""},
        {"GET", "/api/user/notification/claim/n1", ""},
        {"POST", "/api/user/notification/claims", "[\"n1\"]"},
        {"POST", "/api/tester/check/appinfo", "{}"},
    };
    for (const Call& c : calls) {
        for (const std::string& auth :
             {std::string(), std::string("Bearer wrong"), std::string("Bearer " + token)}) {
            httplib::Headers headers;
            if (!auth.empty()) headers.emplace("Authorization", auth);
            auto r = c.method == "GET" ? client->Get(c.path, headers)
                                       : client->Post(c.path, headers, c.body, "application/json");
            ASSERT_TRUE(r);
            int expected = auth == "Bearer " + token ? 200 : 401;
            EXPECT_EQ(r->status, expected) << c.path << " with '" << auth << "': " << r->body;
        }
    }
    // The configuration, update and version calls need no token.
    EXPECT_EQ(client->Get("/api/config?appId=app")->status, 200);
    EXPECT_EQ(client->Get("/api/config")->status, 400);
    EXPECT_EQ(PostJson("/api/app/getUpdate", {{"appId", "app"}, {"version", "1.0"}})->status, 200);
    EXPECT_EQ(PostJson("/api/app/setSDKVersion", {{"tovraSdk", "1"}})->body, "1");
}

TEST_F(SdkServicesTest, AppSettingsShapeTheConfigurationTestersAndUpdates) {
    auto put = client->Put("/__admin/sdk/apps/app",
                           nlohmann::json({{"config", {{"environment", 1}}},
                                           {"testers", {"dev-9"}},
                                           {"update", {{"version", "2.0"}, {"message", "new"}}}})
                               .dump(),
                           "application/json");
    ASSERT_TRUE(put && put->status == 200);
    auto config = Json(client->Get("/api/config?appId=app&deviceId=d&platform=1"));
    EXPECT_EQ(config["environment"], 1);
    EXPECT_EQ(config["backgroundInterval"], 5000);
    EXPECT_TRUE(ReadAnswer(Login(LoginBody("app", "dev-9"))->body).isTest);
    EXPECT_FALSE(ReadAnswer(Login(LoginBody("app", "dev-1"))->body).isTest);

    auto newer = PostJson("/api/app/getUpdate", {{"appId", "app"}, {"version", "1.10"}});
    EXPECT_EQ(Json(newer)["version"], "2.0");
    auto same = PostJson("/api/app/getUpdate", {{"appId", "app"}, {"version", "2.0.0"}});
    EXPECT_EQ(same->body, "");
}

TEST_F(SdkServicesTest, AppSettingsBeyond32BitsAreRefusedNamingTheMember) {
    const std::pair<const char*, const char*> refused[] = {
        {R"({"login":{"logBatchSize":4294967297}})", "login.logBatchSize"},
        {R"({"login":{"delayTimeSendScore":-2147483649}})", "login.delayTimeSendScore"},
        {R"({"login":{"delaySendTimePlay":18446744073709551615}})", "login.delaySendTimePlay"},
        {R"({"update":{"forceUpdate":2147483648}})", "update.forceUpdate"},
        {R"({"config":{"backgroundInterval":9999999999}})", "config.backgroundInterval"},
    };
    for (const auto& [body, member] : refused) {
        auto r = client->Put("/__admin/sdk/apps/app", body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << body;
        EXPECT_NE(Json(r).value("Message", "").find(member), std::string::npos) << r->body;
    }
    EXPECT_EQ(ReadAnswer(Login(LoginBody("app", "dev-1"))->body).logBatchSize, 0)
        << "nothing refused was stored";

    // The edges of 32 bits are served as given; 0 or less tells the SDK to keep its own value.
    auto put = client->Put("/__admin/sdk/apps/app",
                           R"({"login":{"logBatchSize":2147483647,"delayTimeSendScore":-1}})",
                           "application/json");
    ASSERT_TRUE(put);
    ASSERT_EQ(put->status, 200) << put->body;
    Answer a = ReadAnswer(Login(LoginBody("app", "dev-1"))->body);
    EXPECT_EQ(a.logBatchSize, 2147483647);
    EXPECT_EQ(a.delayTimeSendScore, -1);

    // A document an older build stored unchecked is served its default, not a wrapped value.
    server->Store().PutDocument("sdk_apps", "app", {{"login", {{"logBatchSize", 4294967297}}}});
    EXPECT_EQ(ReadAnswer(Login(LoginBody("app", "dev-1"))->body).logBatchSize, 0);
}

}  // namespace
