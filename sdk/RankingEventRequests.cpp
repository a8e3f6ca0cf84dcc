#include "sdk/RankingEventRequests.h"

#include "sdk/ClientRequest.h"
#include "sdk/JsonHelper.h"

void RankingEventRequests::GetFinishEvents(
    const std::string& url,
    std::function<void(const std::vector<RankingEventFinishedData>&)> onComplete,
    TovraErrorCallback errorCallback) {
    ClientRequest::SendText(
        url, "GET",
        [onComplete](const std::string& text) {
            ClientRequest::RequireJsonArray(text);
            std::vector<RankingEventFinishedData> events;
            for (const auto& raw : JsonHelper::ArrayFromJson<RankingEventFinishedRawData>(text))
                events.push_back(RankingEventFinishedData::From(raw));
            if (onComplete) onComplete(events);
        },
        std::move(errorCallback));
}

void RankingEventRequests::ClaimReward(const std::string& url, const std::string& eventId,
                                       std::function<void()> onSuccess,
                                       TovraErrorCallback errorCallback) {
    ClientRequest::SendConfirmed(ClientRequest::Fill(url, {eventId}), "GET", std::move(onSuccess),
                                 std::move(errorCallback));
}
