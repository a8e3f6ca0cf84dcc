// The SDK's analytics builders: every event goes through LogEvent, which frames the caller's
// parameters with the SDK version first, then the event's server time ("utcTime", in ticks)
// and its id ("eventId", 32 hexadecimal digits, the same on every resend), and queues it. The
// session time is reported by a request of its own.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/events/Action.h"
#include "sdk/AnalyticsRecords.h"
#include "sdk/EventItem.h"

class TovraAnalytics {
public:
    static inline Action<const std::string&, LevelTrackingStatus> OnMainLevelLog;
    static inline Action<const std::string&, const std::string&> OnAdimpressionLog;
    static inline Action<const std::string&, const std::string&, LevelTrackingStatus>
        OnMiniGameLevelLog;

    static std::string GetTovraSDKVersion();
    // "/api/analytic/log/sessiontime?duration={0}&isFirstSessionTime={1}" on the session base.
    static std::string LogSessionTimeUrl();

    static void LogEvent(const std::string& eventName, const std::vector<Parameter>& parameters);

    static void LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus,
                         int32_t duration, const std::string& group, const std::string& userType,
                         const std::string& subGroup);
    // Measures the level itself: start logs 0, any other status the seconds since the start.
    static void LevelLog(const std::string& currentLevel, LevelTrackingStatus levelStatus,
                         const std::string& group, const std::string& userType,
                         const std::string& subGroup);
    static void LevelLogForMiniGame(const std::string& miniGameName, const std::string& levelName,
                                    LevelTrackingStatus levelStatus, int32_t duration,
                                    const std::string& group, const std::string& userType,
                                    const std::string& subGroup, const std::string& mainLevel);
    static void LevelLogForMiniGame(const std::string& miniGameName, const std::string& levelName,
                                    LevelTrackingStatus levelStatus, const std::string& group,
                                    const std::string& userType, const std::string& subGroup,
                                    const std::string& mainLevel);
    static void TaskQuestLog(const std::string& targetLevel, const std::string& taskName,
                             int32_t taskPriority, TaskQuestStatus status, int32_t duration,
                             const std::string& group, const std::string& userType,
                             const std::string& subGroup);
    static void TaskQuestLog(const std::string& targetLevel, const std::string& taskName,
                             int32_t taskPriority, TaskQuestStatus status, const std::string& group,
                             const std::string& userType, const std::string& subGroup);
    static void AdImpressionLog(const std::string& targetLevel, const std::string& adPlatform,
                                const std::string& adSource, const std::string& adType,
                                double value, const std::string& group, const std::string& userType,
                                const std::string& subGroup);
    static void AdImpressionLog(const std::string& targetLevel, AdPlatform adPlatform,
                                const std::string& adSource, const std::string& adType,
                                double value, const std::string& group, const std::string& userType,
                                const std::string& subGroup);
    static void AdsLog(const std::string& targetLevel, AdType adType, const std::string& adWhere,
                       const std::string& group, const std::string& userType,
                       AdActionType actionType, const std::string& subGroup);
    static void AdsLog(const std::string& targetLevel, int32_t adType, const std::string& adWhere,
                       const std::string& group, const std::string& userType,
                       AdActionType actionType, const std::string& subGroup);
    static void ResourceLog(const std::string& targetLevel, FlowType flowType,
                            const std::string& currency, const std::string& source,
                            const std::string& sourceDetail, int64_t amount,
                            const std::string& group, const std::string& userType,
                            const std::string& subGroup);
    // One parameter per distinct counter name (values summed), in order of first occurrence.
    static void CounterLog(const std::vector<CounterItem>& counters, const std::string& counterType,
                           const std::string& group, const std::string& subGroup,
                           const std::string& userType, const std::string& mainLevel);
    // Nothing below one whole second.
    static void TimePlayRealTimeLog(float timePlay);
    static void LogUserData(const std::string& label, const std::string& jsonContent);

    // The session's seconds as a GET on the main pipeline (needs a token). The first report of
    // the install says so; the mark is kept only once the service took it (2xx).
    static void SessionTimeLog(bool isNewUser);

    static void ResetForTests();
};

// The ad-mediation callbacks as "ads_tracking" events; never throws.
class TovraAdTracking {
public:
    static void LoadAd(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdLoaded(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdLoadFailed(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdShowSuccess(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdShowFailed(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdHidden(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdClick(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);
    static void OnAdRevenuePaid(AdPlatform adPlatform, AdType adType, const std::string& adUnitId);

private:
    static void Track(AdPlatform adPlatform, AdType adType, const std::string& adUnitId,
                      const char* type);
};
