// Progress ranking events (ranking type 2): an event opened at a trigger point, scores sent as
// they grow (at most one every Constants::DelayTimeSendScore seconds), rewards by rank.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/RankingRows.h"
#include "sdk/TovraUser.h"

class TovraEventProgress {
public:
    using RewardTopRawData = RankingRewardTopRawData;
    using RewardTopData = RankingRewardTopData;
    using UserData = RankingUserData;
    using EventFinishedRawData = RankingEventFinishedRawData;
    using EventFinishedData = RankingEventFinishedData;

    struct EventRawData {
        std::string id, scoreType, triggerPoint;
        int32_t eventType = 0;
        int64_t endTime = 0, endClaimTime = 0;
        std::string milestones, eventName;
        std::vector<RewardTopRawData> rewards;
        void FromJson(const nlohmann::json& j);
    };
    struct EventData {
        std::string id, scoreType, triggerPoint;
        int32_t eventType = 0;
        int64_t endTime = 0, endClaimTime = 0;
        std::string milestones, eventName;
        std::vector<RewardTopData> rewards;
        nlohmann::ordered_json ToJson() const;
        // Throws on a bad reward range.
        static EventData From(const EventRawData& raw);
    };
    struct EventScoreUpdateData {
        std::string eventId;
        int32_t score = 0;
        nlohmann::ordered_json ToJson() const { return {{"eventId", eventId}, {"score", score}}; }
    };

    // The open event of the trigger point; an empty reply calls nothing.
    static void GetEventData(const std::string& triggerPoint,
                             std::function<void(const EventData&)> onEventExist,
                             TovraErrorCallback errorCallback);
    // Dropped (nothing sent, nothing kept) until the SDK allows the next score.
    static void UpdateScore(const std::string& eventId, int32_t score);
    static void GetFinishEvents(
        std::function<void(const std::vector<EventFinishedData>&)> onComplete,
        TovraErrorCallback errorCallback);
    static void ClaimReward(const std::string& eventId, std::function<void()> onSuccess,
                            TovraErrorCallback errorCallback);

    static std::string GetEventDataUrl();
    static std::string SendScoreUrl();
    static std::string ClaimRewardUrl();
    static std::string GetFinishEventsUrl();
};
