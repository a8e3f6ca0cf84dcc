// A services process on an ephemeral loopback port that the cloud client is pointed at, a
// fresh data folder for the client's files, and a raw client for what the game does not send
// (the providers' tokens, the admin calls, a second player's writes).
#pragma once

#include <httplib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/files/DataFolder.h"
#include "engine/net/HttpClient.h"
#include "platform/cloud/CloudApp.h"
#include "platform/signin/SignInSettings.h"
#include "services/ServicesLog.h"
#include "services/ServicesModules.h"
#include "services/ServicesServer.h"

class CloudTestBackend {
public:
    CloudTestBackend() {
        static int counter = 0;
        dataDir = std::filesystem::temp_directory_path() /
                  ("lane-cloud-" + std::to_string(::getpid()) + "-" + std::to_string(++counter));
        std::filesystem::remove_all(dataDir);
        std::filesystem::create_directories(dataDir);
        DataFolder::SetCurrent(dataDir);
        ServicesLog::SetSink([](ServicesLog::Level, std::string_view) {});
    }
    ~CloudTestBackend() {
        HttpClient::Shutdown();
        CloudApp::SetSettingsForTests(std::nullopt);
        CloudApp::Reset();
        if (server) server->Stop();
        server.reset();
        ServicesLog::SetSink(nullptr);
        unsetenv("LANE_BATTLE_CLOUD_URL");
        DataFolder::SetCurrent({});
        std::error_code ec;
        std::filesystem::remove_all(dataDir, ec);
    }

    // Starts the services and points the cloud client at them.
    void Start(ServicesSettings settings = {}) {
        server = std::make_unique<ServicesServer>(settings);
        AddDefaultServicesModules(*server);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        PointAt(server->BaseUrl());
    }
    // The services' settings with the shipped seed (ad units, gift codes, store products...).
    static ServicesSettings ShippedSeed() {
        ServicesSettings settings;
        settings.seedPath = std::string(LANE_SOURCE_DIR) + "/content/services/seed.json";
        return settings;
    }
    // Starts the services on the shipped seed.
    void StartShipped() { Start(ShippedSeed()); }
    // The cloud client's backend address ("" for none); the client starts afresh.
    static void PointAt(const std::string& url) {
        setenv("LANE_BATTLE_CLOUD_URL", url.c_str(), 1);
        CloudApp::Reset();
    }

    std::unique_ptr<httplib::Client> Raw() const {
        auto c = std::make_unique<httplib::Client>("127.0.0.1", server->Port());
        c->set_read_timeout(10, 0);
        return c;
    }
    nlohmann::json PostJson(const std::string& path, const nlohmann::json& body) const {
        auto r = Raw()->Post(path.c_str(), body.dump(), "application/json");
        return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
    }
    int PutJson(const std::string& path, const nlohmann::json& body) const {
        auto r = Raw()->Put(path.c_str(), body.dump(), "application/json");
        return r ? r->status : 0;
    }
    nlohmann::json GetJson(const std::string& path) const {
        auto r = Raw()->Get(path.c_str());
        return r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
    }
    // A token of the providers' stand-in for `identity`.
    std::string ProviderToken(const std::string& provider, const std::string& identity,
                              const std::string& nonce = "") const {
        return PostJson("/cloud/v1/idp/" + provider + "/token",
                        {{"identity", identity},
                         {"nonce", nonce},
                         {"audience", SignInSettings::Load().webClientId}})
            .value("token", "");
    }
    size_t RecordedCount(const std::string& prefix) const {
        auto r = Raw()->Get(("/__admin/requests?path=" + prefix).c_str());
        auto json = r ? nlohmann::json::parse(r->body, nullptr, false) : nlohmann::json();
        return json.is_array() ? json.size() : 0;
    }

    // Steps frames until `done` holds or `seconds` of real time have passed.
    template <class Done>
    static bool StepUntil(Done done, double seconds = 10) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            Engine::Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    std::unique_ptr<ServicesServer> server;
    std::filesystem::path dataDir;
};
