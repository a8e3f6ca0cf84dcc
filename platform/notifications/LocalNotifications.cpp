#include "platform/notifications/LocalNotifications.h"

#include <algorithm>

#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "platform/notifications/DesktopNotifications.h"

namespace {
std::unique_ptr<ILocalNotifications>& Slot() {
    static std::unique_ptr<ILocalNotifications> slot;
    return slot;
}
}  // namespace

ILocalNotifications& LocalNotifications::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<DesktopNotifications>(DataFolder::Current());
    return *slot;
}

void LocalNotifications::Install(std::unique_ptr<ILocalNotifications> scheduler) {
    Slot() = std::move(scheduler);
}

void RecordingNotifications::RegisterChannel(const NotificationChannel& channel) {
    channels_.push_back(channel);
}

void RecordingNotifications::Schedule(const std::string& channel, const std::string& title,
                                      const std::string& text, const DateTime& fireTime) {
    scheduled_.push_back({channel, title, text, fireTime});
}

void RecordingNotifications::CancelAll() {
    scheduled_.clear();
    ++cancelAllCount_;
}
