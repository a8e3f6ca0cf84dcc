// Reading the configuration answer with the engine's JSON reader.
#include "sdk/ConfigResponse.h"

#include <stdexcept>

#include "engine/content/Content.h"

void DomainConfig::FromJson(const nlohmann::json& j) {
    ReadField(j, "game", game);
    ReadField(j, "tovraProd", tovraProd);
    ReadField(j, "tovraDev", tovraDev);
    ReadField(j, "sso", sso);
    ReadField(j, "ads", ads);
    ReadField(j, "tovraAnalytic", tovraAnalytic);
    ReadField(j, "tovraSessionTime", tovraSessionTime);
}

void ConfigResponse::FromJson(const nlohmann::json& j) {
    // The number goes through a local first, so that an unknown one can be refused before it is
    // cast into the enumeration.
    int32_t env = static_cast<int32_t>(environment);
    ReadField(j, "environment", env);
    // Only 0 and 1 are members; an answer of 2 leaves the environment as it was.
    if (env == 0 || env == 1) environment = static_cast<Environment>(env);
    ReadField(j, "data", data);
    ReadField(j, "enableLogError", enableLogError);
    ReadField(j, "domains", domains);
    ReadField(j, "backgroundInterval", backgroundInterval);
    ReadField(j, "backgroundIntervalMax", backgroundIntervalMax);
}

ConfigResponse ConfigResponse::Parse(const std::string& text) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        // The library's parse error is not a std::runtime_error, so it is rethrown as one to give
        // callers a single type to catch. FromJson runs outside this try, and what it throws
        // passes through unchanged.
        throw std::runtime_error(e.what());
    }
    if (!j.is_object()) throw std::runtime_error("the configuration is not a JSON object");
    ContentSource source("configuration reply");
    ConfigResponse response;
    response.FromJson(j);
    return response;
}
