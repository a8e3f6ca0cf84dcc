// The SDK services' bearer check: the user of a token the login handed out.
#pragma once

#include <optional>
#include <string>

class ServicesRequest;
class ServicesStore;

namespace httplib {
struct Response;
}

class SdkBearer {
public:
    // The user id of the request's token, or nothing after answering 401 "Unauthorized".
    static std::optional<std::string> User(ServicesStore& store, const ServicesRequest& req,
                                           httplib::Response& res);
};
