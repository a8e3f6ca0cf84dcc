// The daily-mission kinds from content/live/daily_missions.json, owned here for the whole run.
#pragma once

#include <vector>

class DailyMission;

class DailyMissionContent {
public:
    static constexpr const char* kFile = "live/daily_missions.json";

    // Reads the file; false (logged, naming the file) when it is not a list of missions or a
    // mission has an unknown kind id, a repeated name or an unknown reward item.
    static bool Load();
    static const std::vector<DailyMission*>& Missions();
    static void Clear();
};
