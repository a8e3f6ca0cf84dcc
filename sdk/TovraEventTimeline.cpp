/*
 * Asks for the timeline events active at a rating point, posts a score and reads the leaderboard
 * from the same reply, and leaves finished events and claims to RankingEventRequests. Each call
 * fills a URL template, and its reply is checked to be a JSON array, converted element by element
 * and handed over as one finished list. Callbacks are captured by value because the reply handler
 * can run after the call has returned. Nothing is kept between calls, so the caller holds on to
 * the event ids it needs for scores and claims.
 */
#include "sdk/TovraEventTimeline.h"

#include "engine/content/Content.h"
#include "sdk/ClientRequest.h"
#include "sdk/DomainHelper.h"
#include "sdk/JsonHelper.h"
#include "sdk/RankingEventRequests.h"

void TovraEventTimeline::EventRawData::FromJson(const nlohmann::json& j) {
    ReadField(j, "id", id);
    ReadField(j, "scoreType", scoreType);
    ReadField(j, "eventType", eventType);
    ReadField(j, "endTime", endTime);
    ReadField(j, "endClaimTime", endClaimTime);
    ReadField(j, "milestones", milestones);
    ReadField(j, "rewards", rewards);
}

nlohmann::ordered_json TovraEventTimeline::EventData::ToJson() const {
    // Starts as an array, not as a null value, so that empty rewards still come out as a list.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& r : rewards) list.push_back(r.ToJson());
    return {{"id", id},           {"scoreType", scoreType},       {"eventType", eventType},
            {"endTime", endTime}, {"endClaimTime", endClaimTime}, {"milestones", milestones},
            {"rewards", list}};
}

TovraEventTimeline::EventData TovraEventTimeline::EventData::From(const EventRawData& raw) {
    EventData data{
        raw.id, raw.scoreType, raw.eventType, raw.endTime, raw.endClaimTime, raw.milestones, {}};
    // The raw rewards are turned into rank ranges here, which is the step of From that can fail on
    // the content of a reply.
    for (const auto& r : raw.rewards) data.rewards.push_back(RankingRows::ReadRewardRange(r));
    return data;
}

std::string TovraEventTimeline::GetEventDataUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainGame,
                                   "/api/sdk/ranking/events?rankingType=1&ratingPoint={0}");
}
std::string TovraEventTimeline::GetLeaderboardUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainGame,
                                   "/api/sdk/ranking/leaderboard/{0}?score={1}&rankingType=1");
}
std::string TovraEventTimeline::ClaimRewardUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainGame,
                                   "/api/sdk/ranking/claim/{0}?rankingType=1");
}
std::string TovraEventTimeline::GetFinishEventsUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainGame,
                                   "/api/sdk/ranking/finishes?rankingType=1");
}

void TovraEventTimeline::GetActiveEventsData(
    double ratingPoint, std::function<void(const std::vector<EventData>&)> onComplete,
    TovraErrorCallback errorCallback) {
    ClientRequest::SendText(
        ClientRequest::Fill(GetEventDataUrl(), {ClientRequest::DecimalText(ratingPoint)}), "GET",
        [onComplete](const std::string& text) {
            // Called for its check alone; the text is parsed again below into typed elements.
            ClientRequest::RequireJsonArray(text);
            std::vector<EventData> events;
            // All events are converted before the callback runs, so one bad reward range withholds
            // the whole list. A reply of [] passes the check and calls onComplete with an empty
            // list, unlike the empty progress reply, which calls nothing.
            for (const auto& raw : JsonHelper::ArrayFromJson<EventRawData>(text))
                events.push_back(EventData::From(raw));
            if (onComplete) onComplete(events);
        },
        std::move(errorCallback));
}

void TovraEventTimeline::GetFinishEvents(
    std::function<void(const std::vector<EventFinishedData>&)> onComplete,
    TovraErrorCallback errorCallback) {
    RankingEventRequests::GetFinishEvents(GetFinishEventsUrl(), std::move(onComplete),
                                          std::move(errorCallback));
}

void TovraEventTimeline::UpdateScoreAndGetLeaderBoard(
    const std::string& eventId, int32_t score,
    std::function<void(const std::vector<UserData>&)> onComplete,
    TovraErrorCallback errorCallback) {
    // The values fill the template by position: event "e7" with score 120 gives
    // /api/sdk/ranking/leaderboard/e7?score=120&rankingType=1. Swapping them would still compile,
    // as both are strings by then.
    ClientRequest::SendText(
        ClientRequest::Fill(GetLeaderboardUrl(), {eventId, std::to_string(score)}), "POST",
        [onComplete](const std::string& text) {
            ClientRequest::RequireJsonArray(text);
            std::vector<UserData> players;
            // Each element of the reply is itself a string holding one player's row, so it is read
            // as text first and taken apart by ReadUserData. The players keep the order of the
            // reply.
            for (const auto& row : JsonHelper::ArrayFromJson<std::string>(text))
                players.push_back(RankingRows::ReadUserData(row));
            if (onComplete) onComplete(players);
        },
        std::move(errorCallback));
}

void TovraEventTimeline::ClaimReward(const std::string& eventId, std::function<void()> onSuccess,
                                     TovraErrorCallback errorCallback) {
    // The claim address is passed on with its {0} still open, next to the event id.
    RankingEventRequests::ClaimReward(ClaimRewardUrl(), eventId, std::move(onSuccess),
                                      std::move(errorCallback));
}
