// The desktop's local notifications: the schedule is kept in memory and, when a data folder is
// set, in `notifications.json` there (so a later run still shows what is due); at its fire time
// on the device clock a notification is logged ("notification: <title> | <text>") and handed
// to the banner seam the window installs. Permission is granted when asked.
#pragma once

#include <filesystem>
#include <functional>

#include "platform/notifications/LocalNotifications.h"

class DesktopNotifications : public ILocalNotifications {
public:
    static constexpr const char* kFileName = "notifications.json";

    // Loads what an earlier run left in `folder` (empty: memory only).
    explicit DesktopNotifications(std::filesystem::path folder = {});

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const std::string& channel, const std::string& title, const std::string& text,
                  const DateTime& fireTime) override;
    void CancelAll() override;
    int ApiLevel() const override { return apiLevel_; }
    bool IsPermissionGranted() const override { return granted_; }
    void RequestPermission() override;
    std::vector<ScheduledNotification> Scheduled() const override { return scheduled_; }
    void Update(const DateTime& now) override;

    void SetApiLevel(int level) { apiLevel_ = level; }
    // Where a fired notification is shown (the window's banner); none: logged only.
    static void SetBannerSink(std::function<void(const ScheduledNotification&)> sink);

private:
    void Save() const;
    void Load();

    std::filesystem::path folder_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    int apiLevel_ = 33;
    bool granted_ = false;
};
