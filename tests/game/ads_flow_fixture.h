// A booted game with ads on against the services on an ephemeral port: the ad mediation and
// attribution point at them, the SDK is set up with the units its `SdkSettingsText` names and
// the device counts as online. Ad views are real views of the mediation stand-in.
#pragma once

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/net/HttpClient.h"
#include "engine/net/NetworkReachability.h"
#include "flow_fixture.h"
#include "online/max/TovraMaxInitialization.h"
#include "platform/ads/AdMediation.h"
#include "platform/attribution/Attribution.h"
#include "sdk/TovraCore.h"
#include "sdk/TovraInitialization.h"
#include "sdk/TovraSettings.h"
#include "support/CloudTestBackend.h"

class AdsFlowTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        backend = std::make_unique<CloudTestBackend>();
        backend->StartShipped();
        const std::string url = backend->server->BaseUrl();
        setenv(AdMediationSettings::kUrlEnvironment, url.c_str(), 1);
        setenv(AttributionSettings::kUrlEnvironment, url.c_str(), 1);
        AdMediation::ResetForTests();
        Attribution::ResetForTests();
        NetworkReachability::SetOverrideForTests(true);
        TovraBehaviour::ResetForTests();
        TovraCore::ResetForTests();
        TovraInitialization::ResetForTests();
        TovraInitialization::SetSettings(TovraSettings::FromText(SdkSettingsText(url)));
        // The start-up hooks of the app, before the first scene.
        TovraInitialization::LoadSettings();
        TovraMaxInitialization::InitMaxSDK();
    }
    void TearDown() override {
        HttpClient::Shutdown();
        AdMediation::ResetForTests();
        Attribution::ResetForTests();
        backend.reset();
        unsetenv(AdMediationSettings::kUrlEnvironment);
        unsetenv(AttributionSettings::kUrlEnvironment);
        TovraBehaviour::ResetForTests();
        TovraCore::ResetForTests();
        TovraInitialization::ResetForTests();
        NetworkReachability::SetOverrideForTests(std::nullopt);
        FlowTest::TearDown();
    }
    // The SDK's settings: by default only the rewarded unit the services serve.
    virtual std::string SdkSettingsText(const std::string& /*servicesUrl*/) const {
        return "{\"appId\": \"lane-battle\", \"autoInit\": false, \"androidMAXUnitIds\": "
               "[{\"adName\": \"Reward\", \"adUnitId\": \"local-rewarded\", \"adFormat\": 5}]}";
    }

    std::unique_ptr<CloudTestBackend> backend;
};
