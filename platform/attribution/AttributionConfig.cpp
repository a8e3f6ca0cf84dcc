/*
 * Passes the scene object's fields to Attribution::Start on creation, unless start is manual or
 * the token is empty.
 */
#include "platform/attribution/AttributionConfig.h"

#include "platform/attribution/Attribution.h"

void AttributionConfig::OnCreated() {
    if (startManually || appToken.empty()) return;
    AttributionOptions options;
    options.appToken = appToken;
    options.environment = environment;
    options.logLevel = logLevel;
    Attribution::Start(options);
}
