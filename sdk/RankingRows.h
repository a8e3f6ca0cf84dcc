// The packed text rows of the ranking and leaderboard replies ("|"-separated, empty parts
// kept) and the records they become. A row with too few parts is a bad reply: the readers
// throw, and the pipeline reports the whole reply as a failure.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// One place of a ranking event's top list.
struct RankingUserData {
    std::string userId, userName, avatar;
    int32_t score = 0;
    bool isSelf = false;
    nlohmann::ordered_json ToJson() const;
};

// A reward for the ranks fromTop to toTop.
struct RankingRewardTopData {
    int32_t fromTop = 0, toTop = 0;
    std::string reward;
    nlohmann::ordered_json ToJson() const;
};

// A reward range as the service sends it: "from|to".
struct RankingRewardTopRawData {
    std::string topRange, reward;
    void FromJson(const nlohmann::json& j);
};

// One entry of the global leaderboard.
struct LeaderboardItem {
    std::string countryCode, country, userId, userName, avatar;
    int64_t score = 0;
    bool isSelf = false;
    nlohmann::ordered_json ToJson() const;
};

class RankingRows {
public:
    // Every "|" splits; "a||b" has three parts.
    static std::vector<std::string> Split(const std::string& row);
    // from, to (an unparsable part leaves 0); fewer than 2 parts throws.
    static RankingRewardTopData ReadRewardRange(const RankingRewardTopRawData& raw);
    // userId, userName, avatar, score (0 when unparsable), more parts mark the caller's own
    // row; fewer than 4 parts throws.
    static RankingUserData ReadUserData(const std::string& row);
    // countryCode, country, userId, userName, avatar, score (0 when unparsable), and a seventh
    // part "0" for the caller's own row; fewer than 6 parts throws.
    static LeaderboardItem ReadLeaderboardItem(const std::string& row);
};

// A finished ranking event as the service sends it: one packed row per top player.
struct RankingEventFinishedRawData {
    std::string id;
    int32_t top = 0;
    std::string reward, milestones;
    std::vector<std::string> topPlayerRawDatas;
    void FromJson(const nlohmann::json& j);
};

// The same with its rows read.
struct RankingEventFinishedData {
    std::string id;
    int32_t top = 0;
    std::string reward, milestones;
    std::vector<RankingUserData> topPlayerDatas;
    nlohmann::ordered_json ToJson() const;
    // Throws on a bad row.
    static RankingEventFinishedData From(const RankingEventFinishedRawData& raw);
};
