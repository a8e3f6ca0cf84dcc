#include "sdk/RankingRows.h"

#include <charconv>
#include <stdexcept>

#include "engine/content/Content.h"

namespace {
template <class T>
T ParseOrZero(const std::string& text) {
    T value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}
}  // namespace

nlohmann::ordered_json RankingUserData::ToJson() const {
    return {{"userId", userId},
            {"userName", userName},
            {"avatar", avatar},
            {"score", score},
            {"isSelf", isSelf}};
}

nlohmann::ordered_json RankingRewardTopData::ToJson() const {
    return {{"fromTop", fromTop}, {"toTop", toTop}, {"reward", reward}};
}

void RankingRewardTopRawData::FromJson(const nlohmann::json& j) {
    ReadField(j, "topRange", topRange);
    ReadField(j, "reward", reward);
}

nlohmann::ordered_json LeaderboardItem::ToJson() const {
    return {{"countryCode", countryCode},
            {"country", country},
            {"userId", userId},
            {"userName", userName},
            {"avatar", avatar},
            {"score", score},
            {"isSelf", isSelf}};
}

std::vector<std::string> RankingRows::Split(const std::string& row) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t bar = row.find('|', start);
        parts.push_back(
            row.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return parts;
        start = bar + 1;
    }
}

RankingRewardTopData RankingRows::ReadRewardRange(const RankingRewardTopRawData& raw) {
    auto parts = Split(raw.topRange);
    if (parts.size() < 2) throw std::invalid_argument("bad reward range: " + raw.topRange);
    return {ParseOrZero<int32_t>(parts[0]), ParseOrZero<int32_t>(parts[1]), raw.reward};
}

RankingUserData RankingRows::ReadUserData(const std::string& row) {
    auto parts = Split(row);
    if (parts.size() < 4) throw std::invalid_argument("bad top-player row: " + row);
    return {parts[0], parts[1], parts[2], ParseOrZero<int32_t>(parts[3]), parts.size() > 4};
}

LeaderboardItem RankingRows::ReadLeaderboardItem(const std::string& row) {
    auto parts = Split(row);
    if (parts.size() < 6) throw std::invalid_argument("bad leaderboard row: " + row);
    return {parts[0],
            parts[1],
            parts[2],
            parts[3],
            parts[4],
            ParseOrZero<int64_t>(parts[5]),
            parts.size() > 6 && parts[6] == "0"};
}

void RankingEventFinishedRawData::FromJson(const nlohmann::json& j) {
    ReadField(j, "id", id);
    ReadField(j, "top", top);
    ReadField(j, "reward", reward);
    ReadField(j, "milestones", milestones);
    ReadField(j, "topPlayerRawDatas", topPlayerRawDatas);
}

nlohmann::ordered_json RankingEventFinishedData::ToJson() const {
    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    for (const auto& p : topPlayerDatas) players.push_back(p.ToJson());
    return {{"id", id},
            {"top", top},
            {"reward", reward},
            {"milestones", milestones},
            {"topPlayerDatas", players}};
}

RankingEventFinishedData RankingEventFinishedData::From(const RankingEventFinishedRawData& raw) {
    RankingEventFinishedData data{raw.id, raw.top, raw.reward, raw.milestones, {}};
    for (const auto& row : raw.topPlayerRawDatas)
        data.topPlayerDatas.push_back(RankingRows::ReadUserData(row));
    return data;
}
