/*
 * Fetches the open progress event of a trigger point, posts scores, and passes the finished-events
 * and claim calls on to RankingEventRequests. An event reply goes from text through
 * EventRawData::FromJson and EventData::From, and only then reaches the caller's callback. The URL
 * builders return addresses for ranking type 2; timeline events use the same events, claim and
 * finishes paths with type 1, so the query value is what keeps the two kinds apart. The class
 * holds no state of its own: the pacing of scores lives in the TovraBehaviour instance.
 */
#include "sdk/TovraEventProgress.h"

#include "engine/content/Content.h"
#include "sdk/ClientRequest.h"
#include "sdk/DomainHelper.h"
#include "sdk/JsonHelper.h"
#include "sdk/RankingEventRequests.h"
#include "sdk/TovraBehaviour.h"
#include "sdk/TovraRequestResolver.h"

void TovraEventProgress::EventRawData::FromJson(const nlohmann::json& j) {
    ReadField(j, "id", id);
    ReadField(j, "scoreType", scoreType);
    ReadField(j, "triggerPoint", triggerPoint);
    ReadField(j, "eventType", eventType);
    ReadField(j, "endTime", endTime);
    ReadField(j, "endClaimTime", endClaimTime);
    ReadField(j, "milestones", milestones);
    ReadField(j, "eventName", eventName);
    ReadField(j, "rewards", rewards);
}

nlohmann::ordered_json TovraEventProgress::EventData::ToJson() const {
    // Made as an explicit array so that an event without rewards is written as []; a default-made
    // JSON value would come out as null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& r : rewards) list.push_back(r.ToJson());
    return {{"id", id},
            {"scoreType", scoreType},
            {"triggerPoint", triggerPoint},
            {"eventType", eventType},
            {"endTime", endTime},
            {"endClaimTime", endClaimTime},
            {"milestones", milestones},
            {"eventName", eventName},
            {"rewards", list}};
}

TovraEventProgress::EventData TovraEventProgress::EventData::From(const EventRawData& raw) {
    // Filled by position, so the values must follow the member order of EventData. Swapping two
    // neighbours of one type, such as endTime and endClaimTime, still compiles and silently mixes
    // them up.
    EventData data{raw.id,         raw.scoreType, raw.triggerPoint,
                   raw.eventType,  raw.endTime,   raw.endClaimTime,
                   raw.milestones, raw.eventName, {}};
    // A bad range throws out of this loop, so the event is refused whole instead of being handed
    // on with only some of its rewards.
    for (const auto& r : raw.rewards) data.rewards.push_back(RankingRows::ReadRewardRange(r));
    return data;
}

std::string TovraEventProgress::GetEventDataUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainGame,
                                   "/api/sdk/ranking/events?rankingType=2&triggerPoint={0}");
}
std::string TovraEventProgress::SendScoreUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainGame,
                                   "/api/sdk/ranking/updatescore?rankingType=2");
}
std::string TovraEventProgress::ClaimRewardUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainGame,
                                   "/api/sdk/ranking/claim/{0}?rankingType=2");
}
std::string TovraEventProgress::GetFinishEventsUrl() {
    return DomainHelper::FormatUrl(DomainHelper::domainGame,
                                   "/api/sdk/ranking/finishes?rankingType=2");
}

void TovraEventProgress::GetEventData(const std::string& triggerPoint,
                                      std::function<void(const EventData&)> onEventExist,
                                      TovraErrorCallback errorCallback) {
    ClientRequest::SendText(
        ClientRequest::Fill(GetEventDataUrl(), {triggerPoint}), "GET",
        [onEventExist](const std::string& text) {
            // No open event is a normal answer, so this test has to come before RequireJsonObject,
            // which expects an object in the text.
            if (text.empty()) return;
            EventRawData raw;
            raw.FromJson(ClientRequest::RequireJsonObject(text));
            EventData data = EventData::From(raw);
            if (onEventExist) onEventExist(data);
        },
        std::move(errorCallback));
}

void TovraEventProgress::UpdateScore(const std::string& eventId, int32_t score) {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    if (!sdk || !sdk->IsAllowSendScore()) return;
    RequestInfo request(SendScoreUrl(), "POST");
    // The body must be in place before the next line moves the request away.
    sdk->GetRequestResolver().Resolve(request, EventScoreUpdateData{eventId, score}.ToJson());
    sdk->StartRequest<std::string>(std::move(request), nullptr, nullptr, true);
    // Restarts the wait as soon as the request is started, not when it is answered, so a send that
    // later fails uses up the interval too. With scores 10 and 25 in quick succession, 10 goes out
    // and 25 is dropped; 25 arrives only if the caller sends it again later.
    sdk->ResetTimeSendScore();
}

void TovraEventProgress::GetFinishEvents(
    std::function<void(const std::vector<EventFinishedData>&)> onComplete,
    TovraErrorCallback errorCallback) {
    RankingEventRequests::GetFinishEvents(GetFinishEventsUrl(), std::move(onComplete),
                                          std::move(errorCallback));
}

void TovraEventProgress::ClaimReward(const std::string& eventId, std::function<void()> onSuccess,
                                     TovraErrorCallback errorCallback) {
    RankingEventRequests::ClaimReward(ClaimRewardUrl(), eventId, std::move(onSuccess),
                                      std::move(errorCallback));
}
