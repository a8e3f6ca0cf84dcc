/*
 * Passes channel, permission request and reminders to the platform's current scheduler, keeping
 * only a stored flag that the permission was asked for. Reminders name the channel by id, so it is
 * registered before they are scheduled.
 */
#include "live/notifications/AndroidPushNotifications.h"

#include "core/time/TimeController.h"
#include "core/utilities/Utilities.h"
#include "engine/store/KeyValueStore.h"
#include "platform/notifications/LocalNotifications.h"

int AndroidPushNotifications::GetAndroidSdkInt() const {
    return LocalNotifications::Current().ApiLevel();
}

void AndroidPushNotifications::RequestAuthorization() {
    ILocalNotifications& scheduler = LocalNotifications::Current();
    // An unreadable API level, 0, also ends here. The flag is still unset then, so a device later
    // raised to 33 can be asked.
    if (GetAndroidSdkInt() <= 32 || scheduler.IsPermissionGranted() ||
        KeyValueStore::GetInt(AskedPostNotificationsKey, 0) == 1)
        return;
    // Stored before the request, so a refusal also counts as asked.
    KeyValueStore::SetInt(AskedPostNotificationsKey, 1);
    scheduler.RequestPermission();
}

void AndroidPushNotifications::RegisterNotificationChanel() {
    LocalNotifications::Current().RegisterChannel(
        {kChannelId, "Default Chanel", "Generic Notifications", 3});
}

void AndroidPushNotifications::SendNotification(const PushNotificationInfor* info,
                                                int fireTimeInSeconds) {
    if (!info || !TimeController::Instance() || fireTimeInSeconds <= 0) return;
    // Texts are translated now, in the language current at scheduling.
    LocalNotifications::Current().Schedule(
        kChannelId, Utilities::GetLocalizedString(info->titleLocalizedTextInfor),
        Utilities::GetLocalizedString(info->bodyLocalizedTextInfor),
        DateTime::Now().AddSeconds(fireTimeInSeconds));
}

void AndroidPushNotifications::CancelAll() {
    LocalNotifications::Current().CancelAll();
}
