// Builds the daily-mission widget ("DailyMissionWidget") by code under a screen and sets the
// controller's fields and missions.
#pragma once

class DailyMissionController;
class GameObject;

class DailyMissionLayout {
public:
    static void Build(GameObject* parent, DailyMissionController* controller);
};
