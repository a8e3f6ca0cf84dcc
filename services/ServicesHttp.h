// What an endpoint of the services sees and how it answers.
#pragma once

#include <httplib.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

// One received request, with the values its route pattern captured ("{id}" segments).
class ServicesRequest {
public:
    ServicesRequest(const httplib::Request& http, std::map<std::string, std::string> pathParams);

    const httplib::Request& Http() const { return http_; }
    const std::string& Method() const { return http_.method; }
    const std::string& Path() const { return http_.path; }
    const std::string& Body() const { return http_.body; }
    // The raw query text after "?", still escaped.
    std::string RawQuery() const;

    // A "{name}" segment of the route, unescaped; empty when the route has none of that name.
    std::string PathParam(const std::string& name) const;
    // A query value, unescaped; nothing when absent.
    std::optional<std::string> Query(const std::string& name) const;
    // Header names compare without regard to letter case.
    std::optional<std::string> Header(const std::string& name) const;
    // The token of "Authorization: Bearer <token>"; nothing without one.
    std::optional<std::string> BearerToken() const;
    // The body read as JSON; nothing when it is not JSON or nests too deep (JsonBounds.h).
    std::optional<nlohmann::json> JsonBody() const;

private:
    const httplib::Request& http_;
    std::map<std::string, std::string> pathParams_;
};

using ServicesHandler = std::function<void(const ServicesRequest&, httplib::Response&)>;

// The shapes of answer the services give.
struct ServicesReply {
    static void Json(httplib::Response& res, const nlohmann::json& body, int status = 200);
    static void Text(httplib::Response& res, std::string_view text, int status = 200);
    static void Bytes(httplib::Response& res, std::string bytes, std::string_view contentType,
                      int status = 200);
    // An error status with the JSON record clients read the reason from: {"Message": text}.
    static void Error(httplib::Response& res, int status, std::string_view message);
};
