// The base addresses of the SDK's services: the configurable set (from the settings, replaced by
// the remote configuration) and the active set every client reads, switched by environment.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "sdk/Constants.h"

// The seven configurable bases as the configuration service sends them.
struct DomainConfig {
    std::string game, tovraProd, tovraDev, sso, ads, tovraAnalytic, tovraSessionTime;

    void FromJson(const nlohmann::json& j);
};

class DomainHelper {
public:
    // The configurable bases.
    static inline std::string _domainSSO;
    static inline std::string _domainTovraProd;
    static inline std::string _domainTovraDev;
    static inline std::string _domainGame;
    static inline std::string _domainAds;
    static inline std::string _domainAnalytic;
    static inline std::string _domainSessionTime;
    // The same in both environments and never replaced by the remote configuration.
    static inline std::string domainTovraConfig;
    // The active bases.
    static inline std::string domainTovra;
    static inline std::string domainSSO;
    static inline std::string domainGame;
    static inline std::string domainAds;
    static inline std::string domainAnalytic;
    static inline std::string domainSessionTime;

    // Every base (configurable and active, production set) at `base`, the configuration
    // service's too; start-up calls it with the settings' addresses.
    static void SetAll(const std::string& base);
    static void SetDomain(Environment environment);
    // Replaces the configurable bases with those of `domains` that are absolute http(s)
    // addresses; an empty or malformed one keeps the current base (and is logged). The active
    // bases change only at the next SetDomain(environment).
    static void SetDomain(const DomainConfig& domains);

    // Whether `base` is an absolute http:// or https:// address with a host.
    static bool IsUsableBase(const std::string& base);
    // The base followed by the path (a trailing "/" of the base is not doubled).
    static std::string FormatUrl(const std::string& domain, const std::string& api);
    static std::string GetLoginUrl();
    static std::string GetLogEventUrl();
    static std::string GetConfigUrl();
};
