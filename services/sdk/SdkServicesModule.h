// The game-services SDK's REST services: configuration, single sign-on (MessagePack), user
// properties and install channel, notification-data claims, app update, SDK-version and
// tester reports, and the IP-geolocation lookup. Every authenticated call checks its bearer
// token against the tokens the login handed out (401 otherwise).
#pragma once

#include <optional>
#include <string>

#include "services/ServicesModule.h"

class ServicesRequest;
class ServicesStore;

namespace httplib {
struct Response;
}

class SdkServicesModule : public ServicesModule {
public:
    std::string Name() const override { return "sdk"; }
    bool Register(ServicesServer& server, std::string* error) override;

    // The country the geolocation lookup answers for every caller.
    static constexpr const char* kCountry = "VN";

private:
    // The user id of a valid token, or nothing after answering 401.
    std::optional<std::string> Authenticate(const ServicesRequest& req, httplib::Response& res);

    ServicesServer* server_ = nullptr;
};
