// The local-notification scheduler's place: channels, notifications scheduled at a device-clock
// time, cancel-all and the runtime permission. `LocalNotifications::Current()` is the one the
// game talks to: the desktop scheduler by default, a recording one in tests.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/time/DateTime.h"

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    int importance = 3;
};

struct ScheduledNotification {
    std::string channel;
    std::string title;
    std::string text;
    // Local wall-clock time of the device's clock.
    DateTime fireTime;
};

class ILocalNotifications {
public:
    virtual ~ILocalNotifications() = default;
    virtual void RegisterChannel(const NotificationChannel& channel) = 0;
    // Adds a notification; one for an unregistered channel is refused (logged).
    virtual void Schedule(const std::string& channel, const std::string& title,
                          const std::string& text, const DateTime& fireTime) = 0;
    // Removes every notification of the app that has not fired.
    virtual void CancelAll() = 0;
    // The platform's API level (what the permission rule reads).
    virtual int ApiLevel() const = 0;
    virtual bool IsPermissionGranted() const = 0;
    // Asks the user; the answer arrives later (or never).
    virtual void RequestPermission() = 0;
    // What is scheduled and has not fired, in the order it was scheduled.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
    // Fires what is due by `now` (the desktop shows it); called every frame.
    virtual void Update(const DateTime& now) {}
};

class LocalNotifications {
public:
    static ILocalNotifications& Current();
    // Replaces the scheduler (tests install a recording one); null puts the default back.
    static void Install(std::unique_ptr<ILocalNotifications> scheduler);
};

// A scheduler that only records what it is asked, for tests.
class RecordingNotifications : public ILocalNotifications {
public:
    int apiLevel = 33;
    bool permissionGranted = false;

    void RegisterChannel(const NotificationChannel& channel) override;
    void Schedule(const std::string& channel, const std::string& title, const std::string& text,
                  const DateTime& fireTime) override;
    void CancelAll() override;
    int ApiLevel() const override { return apiLevel; }
    bool IsPermissionGranted() const override { return permissionGranted; }
    void RequestPermission() override { ++permissionRequests_; }
    std::vector<ScheduledNotification> Scheduled() const override { return scheduled_; }

    int CancelAllCount() const { return cancelAllCount_; }
    int PermissionRequests() const { return permissionRequests_; }
    const std::vector<NotificationChannel>& Channels() const { return channels_; }

private:
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    int cancelAllCount_ = 0;
    int permissionRequests_ = 0;
};
