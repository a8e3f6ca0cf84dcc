// The SDK's in-house ads service: the ads configuration, a campaign per slot type, the show
// and click reports (recorded), the ad source per type, and the creative files themselves at
// /cr/{name}. A campaign item that names a creative gets its url from the request's own base
// address, so any port works.
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "services/ServicesModule.h"

class SdkAdsModule : public ServicesModule {
public:
    std::string Name() const override { return "sdk-ads"; }
    bool Register(ServicesServer& server, std::string* error) override;

    // Why a campaign document cannot be served, or empty when it can.
    static std::string CampaignProblem(const nlohmann::json& campaign);
    // A creative's file name the folder may serve: [A-Za-z0-9._-], 1 to 100, no leading ".".
    static bool IsServableName(const std::string& name);

private:
    std::filesystem::path creatives_;
};
