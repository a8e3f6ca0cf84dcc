// Tells the player when a newer version of the app must be installed: a forced update named
// by remote configuration and newer than the running version opens the update popup.
#pragma once

#include <optional>
#include <string>

#include "core/base/Singleton.h"
#include "core/remote/RemoteConfigRecords.h"

class InAppUpdateController : public SingletonPersistent<InAppUpdateController> {
public:
    // The last "app_update_infor" record read.
    std::optional<AppUpdateInfo> appUpdateInfo;

    // Reads "app_update_infor"; when it forces an update to a newer version, shows the popup.
    void CheckForUpdate();
    // Compared number by number, a missing part as 0 ("1.2" = "1.2.0"); a part that is not a
    // whole number makes the configured version never newer.
    static bool HasNewerVersion(const std::string& configVersion,
                                const std::string& currentVersion);
    void ShowAppUpdatePopup();
};
