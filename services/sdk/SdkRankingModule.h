// The SDK's ranking events (progress: type 2, timeline: type 1) and the global leaderboard:
// best score per user and event, one claim per user and finished event, boards of the top 50.
// Rows are packed texts as the SDK reads them; a player's name is the "name" property of the
// user (with "|" taken out so it cannot break a row).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "services/ServicesModule.h"

class ServicesStore;
class ServicesClock;

class SdkRankingModule : public ServicesModule {
public:
    static constexpr int kBoardSize = 50;

    std::string Name() const override { return "sdk-ranking"; }
    bool Register(ServicesServer& server, std::string* error) override;

    // Why an event document cannot be served, or empty when it can.
    static std::string EventProblem(const nlohmann::json& event);

private:
    ServicesServer* server_ = nullptr;
};
