/*
 * Reads the update record, keeps it in appUpdateInfo and opens the popup when a forced version is
 * newer than the running one. CheckForUpdate drives this: it gets the text, lets RemoteText parse
 * it, stores the record and has HasNewerVersion compare the two versions. ShowAppUpdatePopup takes
 * the version it logs from the stored record, so the record is set first.
 */
#include "core/remote/InAppUpdateController.h"

#include <cstdint>
#include <vector>

#include "core/popups/PopupController.h"
#include "core/remote/RemoteText.h"
#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "online/firebase/FirebaseServiceController.h"

namespace {
// The version's parts, or nothing when one is not a whole number.
std::optional<std::vector<int64_t>> Parts(const std::string& version) {
    std::vector<int64_t> parts;
    size_t start = 0;
    while (true) {
        // Without a further dot, `dot` is npos and the oversized count makes substr run to the end
        // of the text.
        size_t dot = version.find('.', start);
        std::string part = version.substr(start, dot - start);
        // An empty part rejects "1..2" and "1."; nine digits at most keep std::stoll within range,
        // so it cannot throw.
        if (part.empty() || part.size() > 9 ||
            part.find_first_not_of("0123456789") != std::string::npos)
            return std::nullopt;
        parts.push_back(std::stoll(part));
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return parts;
}
}  // namespace

bool InAppUpdateController::HasNewerVersion(const std::string& configVersion,
                                            const std::string& currentVersion) {
    auto config = Parts(configVersion);
    auto current = Parts(currentVersion);
    if (!config || !current) return false;
    size_t n = std::max(config->size(), current->size());
    for (size_t i = 0; i < n; ++i) {
        int64_t a = i < config->size() ? (*config)[i] : 0;
        int64_t b = i < current->size() ? (*current)[i] : 0;
        // The first differing part decides: "1.10" against "1.9" compares 10 with 9 and is newer,
        // where a text comparison would say otherwise.
        if (a != b) return a > b;
    }
    return false;
}

void InAppUpdateController::CheckForUpdate() {
    const char* key = "app_update_infor";
    auto* firebase = FirebaseServiceController::Instance();
    std::string text = firebase ? firebase->GetAppUpdateInfor() : RemoteText::BuiltIn(key);
    auto record = RemoteText::Load<AppUpdateInfo>(key, text);
    // Nothing readable leaves the record of an earlier check in place.
    if (!record) return;
    appUpdateInfo = record;
    if (record->force && HasNewerVersion(record->configVersion, Application::Version()))
        ShowAppUpdatePopup();
}

void InAppUpdateController::ShowAppUpdatePopup() {
    PopupController* popups = PopupController::Instance();
    if (popups && popups->updatePopup) {
        popups->ShowPopup(popups->updatePopup.popup);
        return;
    }
    // The update popup comes with the menu and notices; until then the notice is logged.
    Log::Warning("a newer version ({}) must be installed; the update popup is not in this build",
                 appUpdateInfo ? appUpdateInfo->configVersion : std::string());
}
