/*
 * Lays the sample ids read from JSON over the struct's built-in defaults, which stand alone when
 * nothing could be loaded.
 */
#include "sdk_samples/SampleSettings.h"

#include "engine/content/Content.h"

void SampleSettings::FromJson(const nlohmann::json& j) {
    ReadField(j, "rankingEventId", rankingEventId);
    ReadField(j, "notificationId", notificationId);
    ReadField(j, "notificationIds", notificationIds);
}

SampleSettings SampleSettings::Load() {
    return Content::Load<SampleSettings>(PATH).value_or(SampleSettings{});
}
