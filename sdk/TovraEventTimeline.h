// Timeline ranking events (ranking type 1): events active for a rating point, a score update
// that answers the event's leaderboard, rewards by rank.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/RankingRows.h"
#include "sdk/TovraUser.h"

// A set of static calls without shared state; the aliases give the common ranking row types the
// same names as in TovraEventProgress, so the two kinds of event are used alike.
class TovraEventTimeline {
public:
    using RewardTopRawData = RankingRewardTopRawData;
    using RewardTopData = RankingRewardTopData;
    using UserData = RankingUserData;
    using EventFinishedRawData = RankingEventFinishedRawData;
    using EventFinishedData = RankingEventFinishedData;

    // The event as the reply spells it, with rewards not yet converted. Unlike a progress event it
    // carries no trigger point and no event name.
    struct EventRawData {
        std::string id, scoreType;
        int32_t eventType = 0;
        int64_t endTime = 0, endClaimTime = 0;
        std::string milestones;
        std::vector<RewardTopRawData> rewards;
        void FromJson(const nlohmann::json& j);
    };
    // The form callers receive. From fills it by position, so a member added or moved here needs
    // the same change there.
    struct EventData {
        std::string id, scoreType;
        int32_t eventType = 0;
        int64_t endTime = 0, endClaimTime = 0;
        std::string milestones;
        std::vector<RewardTopData> rewards;
        nlohmann::ordered_json ToJson() const;
        // Throws on a bad reward range.
        static EventData From(const EventRawData& raw);
    };

    // Hands over a list that may be empty. An empty onComplete is accepted and skipped.
    static void GetActiveEventsData(double ratingPoint,
                                    std::function<void(const std::vector<EventData>&)> onComplete,
                                    TovraErrorCallback errorCallback);
    static void GetFinishEvents(
        std::function<void(const std::vector<EventFinishedData>&)> onComplete,
        TovraErrorCallback errorCallback);
    // Not paced; the score travels in the query of a POST without a body.
    static void UpdateScoreAndGetLeaderBoard(
        const std::string& eventId, int32_t score,
        std::function<void(const std::vector<UserData>&)> onComplete,
        TovraErrorCallback errorCallback);
    static void ClaimReward(const std::string& eventId, std::function<void()> onSuccess,
                            TovraErrorCallback errorCallback);

    // These return templates: {0} and {1} stay in the text until a request fills them.
    static std::string GetEventDataUrl();
    static std::string GetLeaderboardUrl();
    static std::string ClaimRewardUrl();
    static std::string GetFinishEventsUrl();
};
