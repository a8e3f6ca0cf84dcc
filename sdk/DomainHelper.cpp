// Switching and replacing the SDK's service addresses.
#include "sdk/DomainHelper.h"

#include "sdk/LogUtil.h"
#include "sdk/TovraBehaviour.h"

namespace {
// Changes one configurable base, or leaves it and logs a warning that names the field. An
// unchanged value returns first, so it is neither checked nor logged.
void Replace(std::string& current, const std::string& next, const char* name) {
    if (next == current) return;
    if (!DomainHelper::IsUsableBase(next)) {
        LogUtil::LogWarning("Config domain '" + std::string(name) +
                            "' is not an http(s) address (\"" + next +
                            "\"); the current one is kept");
        return;
    }
    // IsUsableBase has ensured that a character other than "/" follows the scheme, so stripping
    // trailing slashes stops before it reaches the scheme's own.
    current = next;
    while (!current.empty() && current.back() == '/') current.pop_back();
}
}  // namespace

void DomainHelper::SetAll(const std::string& base) {
    // No address check is made here, unlike in Replace: a base made only of slashes becomes empty.
    std::string b = base;
    while (!b.empty() && b.back() == '/') b.pop_back();
    _domainSSO = _domainTovraProd = _domainTovraDev = _domainGame = _domainAds = _domainAnalytic =
        _domainSessionTime = domainTovraConfig = b;
    // The assignment above fills the configurable set; this call copies it to the active bases,
    // which the address functions read.
    SetDomain(Environment::Production);
}

void DomainHelper::SetDomain(Environment environment) {
    switch (environment) {
        case Environment::Production:
            domainGame = _domainGame;
            domainTovra = _domainTovraProd;
            domainSSO = _domainSSO;
            domainAds = _domainAds;
            domainAnalytic = _domainAnalytic;
            domainSessionTime = _domainSessionTime;
            break;
        case Environment::Development:
            // One development base serves all six active addresses; the configuration service's
            // address is not switched.
            domainGame = domainTovra = domainSSO = domainAds = domainAnalytic = domainSessionTime =
                _domainTovraDev;
            break;
    }
}

// Each field is judged alone, so one malformed address does not stop the others from being
// replaced.
void DomainHelper::SetDomain(const DomainConfig& d) {
    Replace(_domainGame, d.game, "game");
    Replace(_domainTovraProd, d.tovraProd, "tovraProd");
    Replace(_domainTovraDev, d.tovraDev, "tovraDev");
    Replace(_domainSSO, d.sso, "sso");
    Replace(_domainAds, d.ads, "ads");
    Replace(_domainAnalytic, d.tovraAnalytic, "tovraAnalytic");
    Replace(_domainSessionTime, d.tovraSessionTime, "tovraSessionTime");
}

bool DomainHelper::IsUsableBase(const std::string& base) {
    for (const char* scheme : {"http://", "https://"}) {
        std::string s = scheme;
        if (base.size() > s.size() && base.compare(0, s.size(), s) == 0) {
            char first = base[s.size()];
            // Only the first character after the scheme is tested as the start of a host, but
            // white space anywhere refuses the whole address.
            return first != '/' && first != '?' && first != '#' &&
                   base.find_first_of(" \t\r\n") == std::string::npos;
        }
    }
    return false;
}

std::string DomainHelper::FormatUrl(const std::string& domain, const std::string& api) {
    // One slash is dropped when both sides have one: "a/" and "/b" give "a/b". None is added when
    // both lack it: "a" and "b" give "ab".
    if (!domain.empty() && domain.back() == '/' && !api.empty() && api.front() == '/')
        return domain.substr(0, domain.size() - 1) + api;
    return domain + api;
}

std::string DomainHelper::GetLoginUrl() {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    // Without an SDK object the content type is unknown, and the plain path is used.
    bool msgpack = sdk && sdk->GetRequestContentType() == RequestContentType::MessagePack;
    return FormatUrl(domainSSO, msgpack ? "/api/auth/sdk/login" : "/api/auth/login");
}

std::string DomainHelper::GetLogEventUrl() {
    TovraBehaviour* sdk = TovraBehaviour::GetInstance();
    bool msgpack = sdk && sdk->GetRequestContentType() == RequestContentType::MessagePack;
    return FormatUrl(domainAnalytic,
                     msgpack ? "/api/analytic/log/event/batch" : "/api/analytic/log/eventbatch");
}

std::string DomainHelper::GetConfigUrl() {
    return FormatUrl(domainTovraConfig, "/api/config");
}
