// Today's missions and the daily-mission widget of the battle screen: at most five missions a
// day, shown one at a time in a fixed order; progress counts only for the one on display, and
// its reward is collected once its target is reached. Shown from the third battle on.
#pragma once

#include <cstdint>
#include <vector>

#include "core/base/Singleton.h"
#include "core/widgets/UIStatus.h"
#include "engine/core/Object.h"
#include "engine/time/DateTime.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class DailyMission;

class DailyMissionController : public Singleton<DailyMissionController> {
public:
    static constexpr int kMaxMissionsPerDay = 5;
    static constexpr const char* kTimeResetKey = "Daily_Missions_Time_Reset";
    static constexpr const char* kMissionsTodayKey = "Daily_Missions_Id_Today";

    // Every mission kind (content, owned elsewhere); the order of candidates.
    std::vector<DailyMission*> dailyMissions;
    // Seconds left until the next local midnight.
    int32_t time = 0;
    Ref<GameObject> dailyMissionObject;
    Ref<ButtonStatus> dailyMissionButton;
    Ref<Image> iconImage;
    Ref<Text> rewardAmountText;
    // Beside the amount: the reward item's icon (the widget's own look, not the mission's).
    Ref<Image> rewardIconImage;
    Ref<Text> missionsIndexText;
    Ref<Text> missionProgressText;
    DailyMission* currentDailyMission = nullptr;

    // Refreshes the widget and starts a new day when one is due.
    void Init();
    // Picks and stores today's missions and their targets.
    void ReStartDailyMissions();
    // Adds progress to the mission on display when its id matches.
    void ChangeProgressValue(int id, int64_t amount);
    // The collect button.
    void OnCollectRewards();
    // The 1 s countdown to midnight.
    void CounterTimeToNextTimeReceive();

    DateTime TimeReset() const;
    void SetTimeReset(const DateTime& value);
    std::vector<DailyMission*> DailyMissionsToday() const;
    void SetDailyMissionsToday(const std::vector<DailyMission*>& missions);
};
