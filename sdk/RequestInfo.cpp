// Building the engine's HTTP request from an SDK request.
#include "sdk/RequestInfo.h"

#include "sdk/Utils.h"

RequestInfo::RequestInfo(std::string url, std::string m, std::function<void(const std::string&)> cb)
    : uri(std::move(url)), method(std::move(m)), callback(std::move(cb)) {}

std::string RequestInfo::GetDataString() const {
    if (!bodyRaw.empty() && contentType == kJson) return bodyRaw;
    return "";
}

HttpRequest RequestInfo::ToWebRequest(const std::string& token) const {
    HttpRequest request;
    request.method = method;
    request.url = uri;
    request.timeoutSeconds = timeout;
    if (!bodyRaw.empty()) request.body = bodyRaw;
    if (!token.empty()) request.headers.emplace_back("Authorization", "Bearer " + token);
    request.headers.emplace_back("Content-Type", contentType);
    AddHeaderDefault(request);
    return request;
}

void RequestInfo::AddHeaderDefault(HttpRequest& request) {
    request.headers.emplace_back("PackageName", Utils::GetPackageName());
}
