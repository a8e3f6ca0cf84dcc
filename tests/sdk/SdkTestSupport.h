// Fixtures of the SDK tests: a clean SDK (class-wide state reset, store in memory, device facts
// pinned) and, for the network tests, the services on an ephemeral loopback port with the SDK's
// addresses pointed at it, driven by stepping the headless engine frame by frame.
#pragma once

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "engine/store/KeyValueStore.h"
#include "platform/device/DeviceInfo.h"
#include "sdk/Constants.h"
#include "sdk/DomainHelper.h"
#include "sdk/LogUtil.h"
#include "sdk/TovraCore.h"
#include "sdk/TovraDuration.h"
#include "sdk/TovraInitialization.h"
#include "sdk/TovraUser.h"
#include "services/ServicesLog.h"
#include "services/ServicesModules.h"
#include "services/ServicesServer.h"
#include "support/EngineTest.h"

class SdkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetSdk();
        KeyValueStore::OpenInMemory();
        DeviceInfo::Facts facts;
        facts.deviceId = "device-1";
        facts.deviceName = "bench";
        facts.deviceModel = "Model X";
        facts.deviceType = "Handheld";
        facts.operatingSystemFamily = "Linux";
        facts.processorType = "CPU";
        facts.processorCount = 8;
        facts.systemMemorySize = 4096;
        DeviceInfo::SetOverrideForTests(facts);
        DeviceInfo::SetPackageName("com.example.lane");
        NetworkReachability::SetOverrideForTests(true);
        Log::SetSink([this](LogLevel level, std::string_view line) {
            logs.push_back({level, std::string(line)});
        });
    }
    void TearDown() override {
        HttpClient::Shutdown();
        Engine::Reset();
        ResetSdk();
        Log::SetSink(nullptr);
        NetworkReachability::SetOverrideForTests(std::nullopt);
        NetworkReachability::SetInterfacesForTests(std::nullopt);
        DeviceInfo::SetOverrideForTests(std::nullopt);
        KeyValueStore::Close();
        EngineTest::TearDown();
    }
    static void ResetSdk() {
        TovraBehaviour::ResetForTests();
        TovraCore::ResetForTests();
        TovraInitialization::ResetForTests();
        TovraUser::ResetForTests();
        TovraDuration::ResetInstancesForTests();
        TovraDuration::SetWallClockForTests(nullptr);
        Constants::ResetForTests();
        LogUtil::ClearSecrets();
        DomainHelper::SetAll("http://127.0.0.1:9");
    }

    // The SDK object as the start-up makes it, from settings given as JSON text.
    TovraCore* StartSdk(const std::string& settingsJson) {
        auto settings = TovraSettings::FromText(settingsJson);
        EXPECT_TRUE(settings.has_value());
        TovraInitialization::SetSettings(settings);
        TovraInitialization::LoadSettings();
        return TovraCore::InstanceOrNull();
    }

    size_t CountLogged(LogLevel level, const std::string& part) const {
        size_t n = 0;
        for (const auto& [l, line] : logs)
            if (l == level && line.find(part) != std::string::npos) ++n;
        return n;
    }
    bool Logged(LogLevel level, const std::string& part) const {
        for (const auto& [l, line] : logs)
            if (l == level && line.find(part) != std::string::npos) return true;
        return false;
    }
    std::string AllLogs() const {
        std::string all;
        for (const auto& entry : logs) all += entry.second + "\n";
        return all;
    }

    std::vector<std::pair<LogLevel, std::string>> logs;
};

class SdkNetTest : public SdkTest {
protected:
    void SetUp() override {
        SdkTest::SetUp();
        ServicesLog::SetSink([](ServicesLog::Level, std::string_view) {});
        server = std::make_unique<ServicesServer>();
        AddDefaultServicesModules(*server);
        std::string error;
        ASSERT_TRUE(server->Start(&error)) << error;
        base = server->BaseUrl();
    }
    void TearDown() override {
        HttpClient::Shutdown();
        if (server) server->Stop();
        server.reset();
        ServicesLog::SetSink(nullptr);
        SdkTest::TearDown();
    }

    // Settings that point every address at the test's services.
    std::string Settings(const std::string& extra = "") const {
        std::string a = "\"" + base + "\"";
        return "{\"appId\": \"app-1\", \"autoInit\": false" + extra +
               ", \"addresses\": {\"sso\": " + a + ", \"tovraProd\": " + a +
               ", \"tovraDev\": " + a + ", \"game\": " + a + ", \"ads\": " + a +
               ", \"tovraAnalytic\": " + a + ", \"tovraSessionTime\": " + a +
               ", \"tovraConfig\": " + a + ", \"geoLocation\": " + a + "}}";
    }

    // Steps frames (real time passing too, for the network) until `done` or the time is up.
    bool StepUntil(const std::function<bool()>& done, double seconds = 5.0) {
        auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < limit) {
            Engine::Step(kFrame);
            if (done()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
    // Steps frames for this much game time, letting replies arrive in between.
    void StepSeconds(double seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            HttpClient::WaitIdleForTests(0.05);
            Engine::Step(kFrame);
        }
    }

    // What the services' record shows of "Authorization: Bearer <token>": the token's SHA-256,
    // first 8 hex digits.
    static std::string RecordedBearer(const std::string& token) {
        unsigned char digest[EVP_MAX_MD_SIZE];
        unsigned int length = 0;
        EVP_Digest(token.data(), token.size(), digest, &length, EVP_sha256(), nullptr);
        char hex[9];
        for (int i = 0; i < 4; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
        return std::string("Bearer ") + hex;
    }
    std::vector<RecordedRequest> Received(const std::string& prefix = "") const {
        return server->Recorder().List(prefix);
    }
    void AddFault(const std::string& json) {
        std::string error;
        auto fault = Fault::FromJson(nlohmann::json::parse(json), &error);
        ASSERT_TRUE(fault) << error;
        server->Faults().Add(*fault);
    }
    // Config, then login, as the game's facade does; waits for the token.
    void LogIn(TovraCore* sdk) {
        sdk->GetConfig([sdk](const ConfigResponse&) { sdk->Init(); });
        ASSERT_TRUE(StepUntil([sdk] { return sdk->IsLoggedIn(); })) << AllLogs();
    }

    std::unique_ptr<ServicesServer> server;
    std::string base;
};
