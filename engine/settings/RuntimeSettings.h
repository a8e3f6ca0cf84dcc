// Settings of one run that come from outside the content: the command line first, then the
// environment. The content's own settings files stay the defaults; anything here overrides
// them for this run only (the services' address today; the cloud backend, ads and attribution
// stand-ins read the same address when they talk to the services).
#pragma once

#include <optional>
#include <string>

class RuntimeSettings {
public:
    // The base address of the local services process, e.g. "http://127.0.0.1:9000".
    static constexpr const char* kServicesUrlEnvironment = "LANE_BATTLE_SERVICES_URL";

    // Takes `servicesUrl` (the --services-url flag; nothing when not given) over the
    // environment. False with `error` in one line when the address chosen is not
    // "http(s)://host[:port][/path]"; nothing changes then.
    static bool Configure(const std::optional<std::string>& servicesUrl, std::string& error);
    // The services' address without a trailing "/", when one was given; the content's addresses
    // stand otherwise. Without Configure (tests, tools) the environment is read at each call.
    static std::optional<std::string> ServicesUrl();
    // `configured` (an address from the content), or the services' address when one was given.
    static std::string ServicesAddress(const std::string& configured);
    // The address a client of one stand-in talks to, without trailing "/": its own environment
    // variable `ownEnvironment` when set (it names that stand-in alone), else the services'
    // address when one was given, else `configured`.
    static std::string ClientAddress(const char* ownEnvironment, const std::string& configured);
    // Forgets Configure: back to reading the environment (tests).
    static void Reset();

    // Developer mode (debug keys, the cheat panel on listed test devices): off unless the
    // command line (`game --developer`, SetDeveloperMode) or LANE_BATTLE_DEVELOPER=1 says so.
    static constexpr const char* kDeveloperEnvironment = "LANE_BATTLE_DEVELOPER";
    static bool DeveloperMode();
    static void SetDeveloperMode(bool on);

    // `text` as a services address without trailing "/"; nothing with `error` when it is not one.
    static std::optional<std::string> NormalizeServicesUrl(const std::string& text,
                                                           std::string& error);
};
