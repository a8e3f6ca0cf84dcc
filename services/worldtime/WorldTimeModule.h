// The world-time service: the current date and time as JSON, as a public time API answers.
#pragma once

#include "services/ServicesModule.h"

class WorldTimeModule : public ServicesModule {
public:
    std::string Name() const override { return "worldtime"; }
    // GET /api/ip: the time for the caller's address; the services keep every caller on UTC.
    bool Register(ServicesServer& server, std::string* error) override;
};
