// The requests every kind of ranking event makes alike: its finished events and the claim of
// an event's reward. Each kind passes its own address (they differ only by ranking type).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "sdk/RankingRows.h"
#include "sdk/TovraUser.h"

class RankingEventRequests {
public:
    // A reply that is no list, or a bad row in it, is a failure: nothing partial is passed on.
    static void GetFinishEvents(
        const std::string& url,
        std::function<void(const std::vector<RankingEventFinishedData>&)> onComplete,
        TovraErrorCallback errorCallback);
    // `url` holds "{0}" where the event's id goes.
    static void ClaimReward(const std::string& url, const std::string& eventId,
                            std::function<void()> onSuccess, TovraErrorCallback errorCallback);
};
