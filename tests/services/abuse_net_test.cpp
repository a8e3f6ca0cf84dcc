// The server against hostile or careless clients: mistakes answered 400 with a reason, idle
// connections that cannot starve it, and admin endpoints guarded off loopback.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <msgpack.hpp>

#include "ServicesTestServer.h"

namespace {

TEST_F(ServicesTest, ClientMistakesGet400WithAShortReason) {
    Start();
    // A handler that reads a value of the wrong kind: the client's mistake, not a crash.
    server->Post("/api/typed", [](const ServicesRequest& req, httplib::Response& res) {
        ServicesReply::Text(res, req.JsonBody()->at("name").get<std::string>());
    });
    msgpack::sbuffer badText;
    msgpack::packer<msgpack::sbuffer> pk(&badText);
    pk.pack_array(3);
    pk.pack_str(2);
    pk.pack_str_body("\xff\xfe", 2);
    pk.pack(std::string("dev"));
    pk.pack(std::string("1.0"));
    struct Case {
        const char* path;
        std::string body;
        const char* type;
    };
    const Case cases[] = {
        {"/api/typed", R"({"name": 7})", "application/json"},
        {"/api/app/getUpdate", R"({"appId": "a", "version": 2})", "application/json"},
        {"/api/app/getUpdate", R"({"appId": 5})", "application/json"},
        {"/api/app/setSDKVersion", "{\"tovraSdk\": \"\xc3\x28\"}", "application/json"},
        {"/api/auth/sdk/login", std::string(badText.data(), badText.size()),
         "application/x-msgpack"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body);
        auto r = client->Post(c.path, c.body, c.type);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << r->body;
        std::string message = Json(r).value("Message", "");
        EXPECT_FALSE(message.empty());
        EXPECT_EQ(message.find("json.exception"), std::string::npos) << message;
    }
}

TEST_F(ServicesTest, ABadAppSettingsDocumentIsRefusedWhenPut) {
    Start();
    const char* bad[] = {
        R"({"login": {"logBatchSize": "ten"}})",
        R"({"login": []})",
        R"({"update": {"version": 2}})",
        R"({"config": {"domains": {"sso": 1}}})",
        R"({"testers": "dev-1"})",
        R"({"config": {"environment": "dev"}})",
    };
    for (const char* body : bad) {
        auto r = client->Put("/__admin/sdk/apps/app", body, "application/json");
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, 400) << body;
        EXPECT_FALSE(Json(r).value("Message", "").empty()) << body;
    }
    // Nothing was stored: the app's configuration is still the default one.
    EXPECT_EQ(Json(client->Get("/api/config?appId=app"))["environment"], 0);
    auto good = client->Put("/__admin/sdk/apps/app", R"({"login": {"logBatchSize": 20}})",
                            "application/json");
    EXPECT_EQ(good->status, 200) << good->body;
}

// Opens a connection and sends one keep-alive request on it; the connection then stays idle.
int KeptAliveConnection(int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, "127.0.0.1", &target.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof(target)) != 0) return fd;
    std::string request =
        "GET /api/ip HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: keep-alive\r\n\r\n";
    if (write(fd, request.data(), request.size()) < 0) return fd;
    return fd;
}

TEST_F(ServicesTest, IdleKeptAliveConnectionsDoNotStarveANewClient) {
    Start();
    std::vector<int> idle;
    for (int i = 0; i < 60; ++i) idle.push_back(KeptAliveConnection(server->Port()));
    // Their replies are read (or not) without waiting: only the new client's time matters.
    for (int fd : idle) {
        char buffer[4096];
        pollfd readable{fd, POLLIN, 0};
        if (poll(&readable, 1, 20) > 0 && read(fd, buffer, sizeof(buffer)) < 0) continue;
    }
    // The SDK gives up after 2 s: a new client must be answered within that.
    auto fresh = NewClient();
    fresh->set_connection_timeout(2, 0);
    fresh->set_read_timeout(2, 0);
    auto r = fresh->Get("/api/ip");
    EXPECT_TRUE(r) << httplib::to_string(r.error());
    if (r) {
        EXPECT_EQ(r->status, 200);
    }
    for (int fd : idle) close(fd);
}

TEST_F(ServicesTest, OffLoopbackTheAdminEndpointsNeedTheAdminToken) {
    ServicesSettings open;
    open.host = "0.0.0.0";
    ServicesServer refused(open);
    std::string error;
    EXPECT_FALSE(refused.Start(&error));
    EXPECT_NE(error.find("LANE_BATTLE_ADMIN_TOKEN"), std::string::npos) << error;

    const std::string token = "adm-7f3c-token";
    ServicesSettings guarded;
    guarded.host = "0.0.0.0";
    guarded.adminToken = token;
    Start(guarded);
    for (const std::string& auth : {std::string(), std::string("Bearer wrong"),
                                    "Bearer " + token + "x", token, "Bearer " + token}) {
        SCOPED_TRACE(auth);
        httplib::Headers headers;
        if (!auth.empty()) headers.emplace("Authorization", auth);
        auto r = client->Get("/__admin/health", headers);
        ASSERT_TRUE(r);
        EXPECT_EQ(r->status, auth == "Bearer " + token ? 200 : 401);
        EXPECT_EQ(r->body.find(token), std::string::npos);
    }
    // The services themselves need no admin token.
    EXPECT_EQ(client->Get("/api/ip")->status, 200);
    EXPECT_EQ(logged.find(token), std::string::npos) << logged;
}

}  // namespace
