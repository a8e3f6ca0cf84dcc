// The one global leaderboard: the board around the caller, and its score update.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/RankingRows.h"
#include "sdk/TovraUser.h"

// Holds the global leaderboard in two shapes and declares the calls that fetch it and post a
// score. The raw record is filled from JSON and keeps each row as a string; From turns it into the
// record with typed rows that the fetch callback receives.
struct LeaderboardInfoRaw {
    std::string username, avatar, countryCode, countryName;
    int64_t score = 0;
    int32_t rank = 0, limit = 0;
    std::vector<std::string> leaderboard;
    void FromJson(const nlohmann::json& j);
};

struct LeaderboardInfo {
    std::string username, avatar, countryCode, countryName;
    int64_t score = 0;
    int32_t rank = 0, limit = 0;
    std::vector<LeaderboardItem> leaderboard;
    nlohmann::ordered_json ToJson() const;
    // Throws on a bad row.
    static LeaderboardInfo From(const LeaderboardInfoRaw& raw);
};

struct LeaderboardUpdateScoreRequest {
    int64_t score = 0;
    // The double braces make an object: a score of 1500 gives {"score":1500}, while single braces
    // would give the array ["score",1500].
    nlohmann::ordered_json ToJson() const { return {{"score", score}}; }
};

class TovraLeaderboard {
public:
    static void GetLeaderBoardGlobal(std::function<void(const LeaderboardInfo&)> onComplete,
                                     TovraErrorCallback errorCallback);
    // Confirmed by "1"; any other reply is errorCallback(200, "").
    static void UpdateScore(int64_t score, std::function<void()> onComplete,
                            TovraErrorCallback errorCallback);

    static std::string GetLeaderboardGlobalUrl();
    static std::string UpdateScoreUrl();
};
