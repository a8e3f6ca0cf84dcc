// The server itself: loopback binding, routing with placeholders, errors, and start failures.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

#include "ServicesTestServer.h"

namespace {

// Connects a plain TCP socket; true when something accepted.
bool CanConnect(const char* address, int port) {
    int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address, &target.sin_addr);
    bool ok = connect(fd, reinterpret_cast<sockaddr*>(&target), sizeof(target)) == 0;
    close(fd);
    return ok;
}

class FailingModule : public ServicesModule {
public:
    std::string Name() const override { return "failing"; }
    bool Register(ServicesServer&, std::string* error) override {
        *error = "no tables today";
        return false;
    }
};

TEST_F(ServicesTest, BindsToLoopbackOnlyByDefault) {
    Start();
    EXPECT_EQ(server->Host(), "127.0.0.1");
    EXPECT_GT(server->Port(), 0);
    EXPECT_EQ(server->BaseUrl(), "http://127.0.0.1:" + std::to_string(server->Port()));
    EXPECT_TRUE(CanConnect("127.0.0.1", server->Port()));
    // Another loopback address of this machine reaches a server bound to every address, but
    // not one bound to 127.0.0.1 alone.
    EXPECT_FALSE(CanConnect("127.0.0.2", server->Port()));
}

TEST_F(ServicesTest, RoutesMatchSegmentsAndCapturePlaceholders) {
    Start();
    server->Get("/api/user/notification/claim/{id}",
                [](const ServicesRequest& req, httplib::Response& res) {
                    ServicesReply::Json(res, {{"id", req.PathParam("id")},
                                              {"token", req.BearerToken().value_or("")},
                                              {"q", req.Query("fields").value_or("<none>")}});
                });
    server->Get(
        "/api/user/notification/claim/all",
        [](const ServicesRequest&, httplib::Response& res) { ServicesReply::Text(res, "1"); });
    server->Post("/api/echo", [](const ServicesRequest& req, httplib::Response& res) {
        ServicesReply::Bytes(res, req.Body(), "application/x-msgpack", 201);
    });
    server->Get("/api/boom", [](const ServicesRequest&, httplib::Response&) {
        throw std::runtime_error("kaboom");
    });

    auto claimed = client->Get("/api/user/notification/claim/a%2Fb%20c?fields=x%2Cy",
                               httplib::Headers{{"Authorization", "Bearer secret"}});
    ASSERT_TRUE(claimed);
    auto body = Json(claimed);
    EXPECT_EQ(body["id"], "a/b c");
    EXPECT_EQ(body["token"], "secret");
    EXPECT_EQ(body["q"], "x,y");
    // A literal segment beats a placeholder.
    EXPECT_EQ(client->Get("/api/user/notification/claim/all")->body, "1");

    std::string bytes("\x93\x01\x02\x00", 4);
    auto echoed = client->Post("/api/echo", bytes, "application/x-msgpack");
    ASSERT_TRUE(echoed);
    EXPECT_EQ(echoed->status, 201);
    EXPECT_EQ(echoed->body, bytes);

    struct Case {
        std::string method;
        std::string path;
        int status;
    };
    for (const Case& c : std::vector<Case>{{"GET", "/api/nothing", 404},
                                           {"GET", "/api/user/notification/claim", 404},
                                           {"GET", "/api/echo", 405},
                                           {"DELETE", "/api/ip", 405},
                                           {"GET", "/api/boom", 500}}) {
        SCOPED_TRACE(c.method + " " + c.path);
        auto result =
            c.method == "GET" ? client->Get(c.path.c_str()) : client->Delete(c.path.c_str());
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        EXPECT_FALSE(Json(result).value("Message", "").empty()) << result->body;
    }
    EXPECT_NE(logged.find("kaboom"), std::string::npos);
    EXPECT_EQ(Json(client->Get("/api/boom"))["Message"], "kaboom");
}

TEST_F(ServicesTest, HealthNamesTheModules) {
    Start();
    auto health = Json(client->Get("/__admin/health"));
    EXPECT_EQ(health["status"], "ok");
    EXPECT_EQ(health["port"], server->Port());
    EXPECT_EQ(health["modules"],
              nlohmann::json::array({"worldtime", "sdk", "sdk-analytics", "sdk-ranking", "sdk-ads",
                                     "cloud", "ads", "attribution", "store", "giftcode"}));
}

TEST_F(ServicesTest, StartFailuresAreReportedAndLeaveNothingRunning) {
    Start();
    ServicesSettings taken;
    taken.port = server->Port();
    ServicesServer second(taken);
    std::string error;
    EXPECT_FALSE(second.Start(&error));
    EXPECT_NE(error.find(std::to_string(server->Port())), std::string::npos) << error;
    EXPECT_FALSE(second.IsRunning());

    ServicesServer failing;
    failing.AddModule(std::make_unique<FailingModule>());
    error.clear();
    EXPECT_FALSE(failing.Start(&error));
    EXPECT_NE(error.find("no tables today"), std::string::npos) << error;

    ServicesSettings badDb;
    badDb.dbPath = "/proc/no-such-place/services.db";
    ServicesServer noDb(badDb);
    error.clear();
    EXPECT_FALSE(noDb.Start(&error));
    EXPECT_FALSE(error.empty());
}

TEST_F(ServicesTest, AFileDatabaseKeepsTheRequestLogAcrossRestarts) {
    std::string path =
        ::testing::TempDir() + "services-restart-" + std::to_string(getpid()) + ".db";
    std::remove(path.c_str());
    ServicesSettings settings;
    settings.dbPath = path;
    Start(settings);
    client->Get("/api/ip");
    client.reset();
    server->Stop();
    server.reset();

    Start(settings);
    EXPECT_EQ(Recorded("/api/ip").size(), 1u);
    client.reset();
    server.reset();
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((path + suffix).c_str());
}

}  // namespace
