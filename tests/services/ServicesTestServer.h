// A services server on an ephemeral loopback port, with a cpp-httplib client pointed at it.
#pragma once

#include <httplib.h>

#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/net/HttpClient.h"
#include "services/ServicesLog.h"
#include "services/ServicesModules.h"
#include "services/ServicesServer.h"

// Gives a test its own services server and an HTTP client for it, both in the test's process.
// SetUp only captures the server's log: the test calls Start itself, with its own settings if it
// needs them, and must do so before it uses the client or the helpers built on it. Faults go in
// and recorded requests come out through the server's admin endpoints.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Expected failures (bad requests, dropped connections) log; keep the output readable.
        ServicesLog::SetSink([this](ServicesLog::Level, std::string_view line) {
            logged += std::string(line) + "\n";
        });
    }
    void TearDown() override {
        HttpClient::Shutdown();
        client.reset();
        if (server) server->Stop();
        server.reset();
        // The sink holds a pointer to this fixture, so it must be gone before the fixture is. It
        // stays until the server has stopped, to catch the last lines.
        ServicesLog::SetSink(nullptr);
    }

    void Start(ServicesSettings settings = {}) {
        server = std::make_unique<ServicesServer>(settings);
        AddDefaultServicesModules(*server);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        client = NewClient();
    }

    // Needs a started server, since it asks for the port.
    std::unique_ptr<httplib::Client> NewClient() const {
        auto c = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        c->set_read_timeout(10, 0);
        c->set_connection_timeout(5, 0);
        return c;
    }

    static nlohmann::json Json(const httplib::Result& result) {
        if (!result) return nlohmann::json();
        // The last argument turns exceptions off: a malformed body gives a discarded value, while
        // a missing reply gives null above.
        return nlohmann::json::parse(result->body, nullptr, false);
    }

    httplib::Result PostJson(const std::string& path, const nlohmann::json& body) {
        return client->Post(path.c_str(), body.dump(), "application/json");
    }

    // Adds a fault through the admin endpoint and checks it was taken.
    void AddFault(const nlohmann::json& fault) {
        auto result = PostJson("/__admin/faults", fault);
        ASSERT_TRUE(result);
        ASSERT_EQ(result->status, 200) << result->body;
    }

    nlohmann::json Recorded(const std::string& prefix = "") {
        httplib::Params params{{"path", prefix}};
        return Json(client->Get("/__admin/requests", params, httplib::Headers{}));
    }

    std::unique_ptr<ServicesServer> server;
    std::unique_ptr<httplib::Client> client;
    std::string logged;
};
