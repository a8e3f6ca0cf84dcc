/*
 * Lets a name through once by inserting it into the shared set, then sends it with the game time
 * cut to whole seconds.
 */
#include "online/max/TovraMaxCounterLog.h"

#include <cstdint>

#include "engine/core/Time.h"
#include "sdk/TovraAnalytics.h"

void TovraMaxCounterLog::CounterLog(const std::string& parameterName) {
    if (!dict.insert(parameterName).second) return;
    const auto seconds = static_cast<int64_t>(Time::GameTime());
    TovraAnalytics::CounterLog({CounterItem(parameterName, seconds)}, counterType, "", "", "", "");
}
