// The ad-mediation service the game's ad layer loads its ads from: ad units with a waterfall
// of networks (the first network that fills serves the load), and the impressions of the ads
// shown, counted once per ad and event.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/ServicesModule.h"

// One network of a unit's waterfall.
struct AdNetworkEntry {
    std::string networkName;
    double revenue = 0;
    // 1 fills every load; n fills one load in n (the first of every n).
    int64_t fillEvery = 1;
};

// One ad unit as the admin or the seed describes it.
struct AdUnitConfig {
    std::string adUnitId;
    std::string adFormat = "REWARDED";
    std::vector<AdNetworkEntry> waterfall;
    double durationSeconds = 15;
    // Every ad of this unit fails when it is to be displayed.
    bool failDisplay = false;

    nlohmann::json ToJson() const;
    // From {"adFormat", "waterfall": [{"networkName", "revenue", "fillEvery"}],
    // "durationSeconds", "failDisplay"}; nothing with `error` set when it does not make sense.
    static std::optional<AdUnitConfig> FromJson(const std::string& adUnitId,
                                                const nlohmann::json& json, std::string* error);
};

class AdMediationModule : public ServicesModule {
public:
    std::string Name() const override { return "ads"; }
    bool Register(ServicesServer& server, std::string* error) override;

    static constexpr size_t kMaxUnits = 200;
    static constexpr size_t kMaxWaterfall = 20;
    static constexpr size_t kMaxAdsKept = 10000;

private:
    void RegisterClient(ServicesServer& server);
    void RegisterAdmin(ServicesServer& server);
    std::optional<AdUnitConfig> Unit(const std::string& adUnitId);

    ServicesServer* server_ = nullptr;
    std::mutex mutex_;
    // Loads seen per unit and network, for "fillEvery".
    std::map<std::pair<std::string, std::string>, int64_t> loadsSeen_;
    int64_t nextAd_ = 1;
};
