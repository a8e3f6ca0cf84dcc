// The reminders' texts from content/live/push_notifications.json, given to the controller.
#pragma once

class PushNotificationController;

class PushNotificationContent {
public:
    static constexpr const char* kFile = "live/push_notifications.json";
    // Reads the four records ("dungeonKey", "freeGem", "dailyReward", "haveDungeonKey") and
    // gives the controller its notification layer; a missing file leaves the texts empty
    // (logged).
    static void Apply(PushNotificationController* controller);
};
