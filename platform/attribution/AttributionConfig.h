// The attribution SDK's object in a scene: the app token, the environment and whether the app
// starts the SDK itself (manual start) or the object starts it when created.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "platform/attribution/AttributionRecords.h"

class AttributionConfig : public Behaviour {
public:
    std::string appToken;
    AttributionEnvironment environment = AttributionEnvironment::Production;
    AttributionLogLevel logLevel = AttributionLogLevel::Info;
    // When off, the object starts the SDK itself as soon as it is created.
    bool startManually = true;

protected:
    void OnCreated() override;
};
