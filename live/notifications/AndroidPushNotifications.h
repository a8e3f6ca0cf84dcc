// The notification layer the plan schedules through: the app's channel, the one-time
// permission request (platforms from API level 33 need it) and scheduling at a delay, over the
// platform's local-notification scheduler.
#pragma once

#include "live/notifications/PushNotificationInfor.h"

class AndroidPushNotifications {
public:
    static constexpr const char* PostNotificationsPermission =
        "android.permission.POST_NOTIFICATIONS";
    static constexpr const char* AskedPostNotificationsKey = "Asked_Post_Notifications";
    static constexpr const char* kChannelId = "default_chanel";

    // The platform's API level; 0 when it cannot be read.
    int GetAndroidSdkInt() const;
    // Asks once per installation, only where the permission exists and is not yet granted.
    void RequestAuthorization();
    void RegisterNotificationChanel();
    // Schedules the translated title and body `fireTimeInSeconds` from now on the device's
    // clock (the scheduler fires on it, whatever the game's world time says). Nothing for no
    // info or a delay of 0 or less.
    void SendNotification(const PushNotificationInfor* info, int fireTimeInSeconds);
    void CancelAll();
};

// The iOS layer: nothing to do on this platform; nothing calls it.
class IosPushNotifications {
public:
    void RequestAuthorization() {}
    void SendNotification(const PushNotificationInfor*, int) {}
};
