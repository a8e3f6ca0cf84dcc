/*
 * Reads the global leaderboard and posts a player's score to it. A board reply is required to be a
 * JSON object, is read into LeaderboardInfoRaw, and is converted by LeaderboardInfo::From before
 * the caller sees it. The two calls are independent: posting a score returns no board, so a caller
 * that wants the new standing asks for it again.
 */
#include "sdk/TovraLeaderboard.h"

#include "engine/content/Content.h"
#include "sdk/ClientRequest.h"
#include "sdk/DomainHelper.h"

void LeaderboardInfoRaw::FromJson(const nlohmann::json& j) {
    ReadField(j, "username", username);
    ReadField(j, "avatar", avatar);
    ReadField(j, "countryCode", countryCode);
    ReadField(j, "countryName", countryName);
    ReadField(j, "score", score);
    ReadField(j, "rank", rank);
    ReadField(j, "limit", limit);
    ReadField(j, "leaderboard", leaderboard);
}

nlohmann::ordered_json LeaderboardInfo::ToJson() const {
    // An explicit array keeps a board without rows as [] instead of null.
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (const auto& item : leaderboard) rows.push_back(item.ToJson());
    return {{"username", username},
            {"avatar", avatar},
            {"countryCode", countryCode},
            {"countryName", countryName},
            {"score", score},
            {"rank", rank},
            {"limit", limit},
            {"leaderboard", rows}};
}

LeaderboardInfo LeaderboardInfo::From(const LeaderboardInfoRaw& raw) {
    // The values go in by member order, with the row list left empty for the loop below. The four
    // leading texts share a type, so a wrong order among them would not be caught by the compiler.
    LeaderboardInfo info{raw.username, raw.avatar, raw.countryCode, raw.countryName,
                         raw.score,    raw.rank,   raw.limit,       {}};
    for (const auto& row : raw.leaderboard)
        info.leaderboard.push_back(RankingRows::ReadLeaderboardItem(row));
    return info;
}

std::string TovraLeaderboard::GetLeaderboardGlobalUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainGame, "/api/leaderboard/global");
}
std::string TovraLeaderboard::UpdateScoreUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainGame, "/api/leaderboard/update");
}

void TovraLeaderboard::GetLeaderBoardGlobal(std::function<void(const LeaderboardInfo&)> onComplete,
                                            TovraErrorCallback errorCallback) {
    ClientRequest::SendText(
        GetLeaderboardGlobalUrl(), "GET",
        [onComplete](const std::string& text) {
            // An empty reply is a bad reply here: there is no board to hand over.
            LeaderboardInfoRaw raw;
            raw.FromJson(ClientRequest::RequireJsonObject(text));
            LeaderboardInfo info = LeaderboardInfo::From(raw);
            // Reached only once every row is converted, so the callback gets a complete board or
            // is not called from here.
            if (onComplete) onComplete(info);
        },
        std::move(errorCallback));
}

// The score is 64-bit here, while event scores are 32-bit, and it travels as JSON text in the
// body, not in the query. No pacing is applied on this path, so each call starts its own request.
void TovraLeaderboard::UpdateScore(int64_t score, std::function<void()> onComplete,
                                   TovraErrorCallback errorCallback) {
    ClientRequest::SendConfirmed(UpdateScoreUrl(), "POST", std::move(onComplete),
                                 std::move(errorCallback),
                                 LeaderboardUpdateScoreRequest{score}.ToJson().dump());
}
