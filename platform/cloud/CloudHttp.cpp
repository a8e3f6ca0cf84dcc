/*
 * Turns a method, a path and a body into a request on the engine's HTTP client, and turns replies
 * into JSON or a CloudError. Send refuses to start without a usable backend address; ErrorOf reads
 * the reply through JsonOf, so a body that is not JSON still yields an error text.
 */
#include "platform/cloud/CloudHttp.h"

#include "engine/net/HttpClient.h"
#include "platform/cloud/CloudApp.h"

std::string CloudHttp::Escape(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The bytes are read as unsigned because std::isalnum is undefined for negative values and the
    // shift below needs 0 to 255. "/" is 0x2F and becomes "%2F"; a UTF-8 letter of two bytes
    // becomes two escapes.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    return out;
}

uint64_t CloudHttp::Send(const std::string& method, const std::string& path, std::string body,
                         std::vector<std::pair<std::string, std::string>> headers,
                         double timeoutSeconds, std::function<void(const HttpResponse&)> onDone) {
    const std::string& base = CloudApp::Settings().backendUrl;
    if (!CloudSettings::IsUsableUrl(base)) {
        HttpResponse none;
        none.error = "no cloud backend is configured";
        // Runs before Send returns, so a caller's callback may finish before the caller has stored
        // the id. The id 0 means that nothing is in flight, and Cancel ignores it.
        if (onDone) onDone(none);
        return 0;
    }
    HttpRequest request;
    request.method = method;
    request.url = base + path;
    request.headers = std::move(headers);
    // A POST, PUT or PATCH gets a content type even with an empty body; a type given by the caller
    // is kept.
    if (!body.empty() || method == "POST" || method == "PUT" || method == "PATCH") {
        bool typed = false;
        for (const auto& [name, value] : request.headers)
            if (name == "Content-Type") typed = true;
        if (!typed) request.headers.emplace_back("Content-Type", "application/json");
    }
    request.body = std::move(body);
    request.timeoutSeconds = timeoutSeconds;
    return HttpClient::Send(std::move(request), std::move(onDone));
}

void CloudHttp::Cancel(uint64_t id) {
    if (id) HttpClient::Cancel(id);
}

CloudError CloudHttp::ErrorOf(const HttpResponse& response, std::string_view what) {
    CloudError error;
    error.code = static_cast<int>(response.status);
    std::string reason = response.error;
    if (auto json = JsonOf(response); json && json->is_object()) {
        if (auto m = json->find("Message"); m != json->end() && m->is_string())
            reason = m->get<std::string>();
        // An integer "code" in the body replaces the HTTP status: status 400 with {"code": 7}
        // gives 7.
        if (auto c = json->find("code"); c != json->end() && c->is_number_integer())
            error.code = c->get<int>();
    }
    if (reason.empty()) reason = "HTTP " + std::to_string(response.status);
    error.message = std::string(what) + ": " + reason;
    return error;
}

std::optional<nlohmann::json> CloudHttp::JsonOf(const HttpResponse& response) {
    auto json = nlohmann::json::parse(response.body, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}
