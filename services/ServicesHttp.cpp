// Request accessors and reply helpers of the services' endpoints.
#include "services/ServicesHttp.h"

#include <cctype>

#include "services/JsonBounds.h"

ServicesRequest::ServicesRequest(const httplib::Request& http,
                                 std::map<std::string, std::string> pathParams)
    : http_(http), pathParams_(std::move(pathParams)) {}

std::string ServicesRequest::RawQuery() const {
    size_t mark = http_.target.find('?');
    return mark == std::string::npos ? std::string() : http_.target.substr(mark + 1);
}

std::string ServicesRequest::PathParam(const std::string& name) const {
    auto it = pathParams_.find(name);
    return it == pathParams_.end() ? std::string() : it->second;
}

std::optional<std::string> ServicesRequest::Query(const std::string& name) const {
    if (!http_.has_param(name)) return std::nullopt;
    return http_.get_param_value(name);
}

std::optional<std::string> ServicesRequest::Header(const std::string& name) const {
    if (!http_.has_header(name)) return std::nullopt;
    return http_.get_header_value(name);
}

std::optional<std::string> ServicesRequest::BearerToken() const {
    auto value = Header("Authorization");
    if (!value) return std::nullopt;
    constexpr std::string_view kScheme = "Bearer ";
    if (value->size() <= kScheme.size()) return std::nullopt;
    for (size_t i = 0; i < kScheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>((*value)[i])) !=
            std::tolower(static_cast<unsigned char>(kScheme[i])))
            return std::nullopt;
    }
    return value->substr(kScheme.size());
}

std::optional<nlohmann::json> ServicesRequest::JsonBody() const {
    return ParseBoundedJson(http_.body);
}

void ServicesReply::Json(httplib::Response& res, const nlohmann::json& body, int status) {
    res.status = status;
    // Text that is not UTF-8 (a header or body echoed back) must not make the reply throw.
    res.set_content(body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace),
                    "application/json");
}

void ServicesReply::Text(httplib::Response& res, std::string_view text, int status) {
    res.status = status;
    res.set_content(std::string(text), "text/plain; charset=utf-8");
}

void ServicesReply::Bytes(httplib::Response& res, std::string bytes, std::string_view contentType,
                          int status) {
    res.status = status;
    res.set_content(std::move(bytes), std::string(contentType));
}

void ServicesReply::Error(httplib::Response& res, int status, std::string_view message) {
    Json(res, {{"Message", std::string(message)}}, status);
}
