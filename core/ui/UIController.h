// The notification bar, flying resource icons and floating texts.
#pragma once

#include <string>
#include <vector>

#include "core/base/Singleton.h"
#include "core/utilities/LocalizedTextInfor.h"

class UIController : public Singleton<UIController> {
public:
    // Slides the notification bar in with the term (and its parameter values).
    void ShowNotificationBar(const std::string& term,
                             const std::vector<LocalizedParameterValue>& parameters = {});
    // The last notification asked for, for screens and tests to read.
    const LocalizedTextInfor& LastNotification() const { return lastNotification_; }
    int NotificationCount() const { return notificationCount_; }

private:
    LocalizedTextInfor lastNotification_;
    int notificationCount_ = 0;
};
