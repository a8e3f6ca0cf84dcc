// The notification-data client of the main service: claims one or many items.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/SdkRecords.h"

using TovraErrorCallback = std::function<void(int64_t status, const std::string& message)>;

class TovraNotificationData {
public:
    // An empty reply gives nothing to `onSuccess`; one that is not a JSON object is 200 with the
    // reader's message.
    static void ClaimNotificationData(
        const std::string& notificationId,
        std::function<void(const std::optional<NotificationDataItem>&)> onSuccess,
        TovraErrorCallback errorCallBack);
    // An empty reply gives nothing; otherwise a JSON array of objects.
    static void ClaimNotificationDatas(
        const std::vector<std::string>& notificationIds,
        std::function<void(const std::optional<std::vector<NotificationDataItem>>&)> onSuccess,
        TovraErrorCallback errorCallBack);

    static std::string ClaimNotificationDataUrl();
    static std::string ClaimManyNotificationDataUrl();
};
