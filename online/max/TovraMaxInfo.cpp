/*
 * Builds the mediation report from the settings asset and passes it to the core SDK; a
 * std::exception on the way is logged, not passed on.
 */
#include "online/max/TovraMaxInfo.h"

#include <exception>

#include "engine/log/Log.h"
#include "platform/ads/AdMediation.h"
#include "sdk/TovraCore.h"
#include "sdk/TovraSettings.h"

void TovraMaxInfo::SetMaxInfo() {
    try {
        std::optional<TovraSettings> settings = TovraSettings::LoadSettings();
        // Thrown to reach the catch below, so nothing is reported without settings.
        if (!settings) throw std::runtime_error("the SDK settings asset is missing");
        std::vector<MAXInfo::MAXAdUnit> adUnits = settings->androidMAXUnitIds;
        TovraCore::Instance()->SetMAXInfo(
            MAXInfo(settings->maxSdkKey, AdMediation::GetSdkVersion(), std::move(adUnits)));
    } catch (const std::exception& e) {
        Log::Error("SetMaxInfo error: {}", e.what());
    }
}
