// The SDK's analytics services: the MessagePack event batch (each event stored once by its
// "eventId"; a known id is a refused copy, events without one are always stored) and the
// session-time report, both behind the bearer tokens the login handed out; and their admin
// views.
#pragma once

#include <optional>
#include <string>

#include "services/ServicesModule.h"

class ServicesRequest;
class ServicesStore;

namespace httplib {
struct Response;
}

class SdkAnalyticsModule : public ServicesModule {
public:
    std::string Name() const override { return "sdk-analytics"; }
    // Needs the sdk module's token table: register after it.
    bool Register(ServicesServer& server, std::string* error) override;

private:
    std::optional<std::string> Authenticate(const ServicesRequest& req, httplib::Response& res);

    ServicesServer* server_ = nullptr;
};
