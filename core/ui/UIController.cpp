#include "core/ui/UIController.h"

void UIController::ShowNotificationBar(const std::string& term,
                                       const std::vector<LocalizedParameterValue>& parameters) {
    lastNotification_.localizedString = term;
    lastNotification_.localizedParameterValues = parameters;
    ++notificationCount_;
}
