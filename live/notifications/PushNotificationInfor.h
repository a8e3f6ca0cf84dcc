// The texts of one kind of reminder: title, body and subtitle terms with their parameters.
#pragma once

#include "core/utilities/LocalizedTextInfor.h"

struct PushNotificationInfor {
    LocalizedTextInfor titleLocalizedTextInfor;
    LocalizedTextInfor bodyLocalizedTextInfor;
    // Not shown by the notification layer we use.
    LocalizedTextInfor subtitleLocalizedTextInfor;
};
