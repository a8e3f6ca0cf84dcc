// Reading the services' flags.
#include "services/ServicesOptions.h"

#include <cstdlib>

namespace {

const char* RealGetenv(const char* name) {
    return std::getenv(name);
}

std::optional<int> ParsePort(const std::string& text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
    }
    if (value > 65535) return std::nullopt;
    return value;
}

}  // namespace

std::string DefaultServicesDbPath(const std::function<const char*(const char*)>& getenv) {
    auto get = getenv ? getenv : RealGetenv;
    const char* xdg = get("XDG_DATA_HOME");
    if (xdg && *xdg) return std::string(xdg) + "/lane-battle/services.db";
    const char* home = get("HOME");
    if (home && *home) return std::string(home) + "/.local/share/lane-battle/services.db";
    return "services.db";
}

std::string ServicesUsage() {
    return "usage: services [--port N] [--host ADDRESS] [--db FILE|:memory:] [--fixed-time ISO]\n"
           "                [--seed FILE]\n"
           "\n"
           "The local stand-in for the game's web services (world time, SDK services, cloud\n"
           "backend), with admin endpoints under /__admin/ (requests, faults, clock, health).\n"
           "\n"
           "  --port N          port to listen on (default 8765; 0 picks a free one)\n"
           "  --host ADDRESS    address to listen on (default 127.0.0.1, loopback only)\n"
           "  --db FILE         database file, or :memory: (default\n"
           "                    $XDG_DATA_HOME/lane-battle/services.db)\n"
           "  --fixed-time ISO  pin the services' clock, e.g. 2026-12-26T08:11:10.123456+00:00\n"
           "  --seed FILE       the modules' first data (JSON, one section per module)\n"
           "  --help            show this text\n"
           "\n"
           "A --host other machines can reach needs LANE_BATTLE_ADMIN_TOKEN in the environment:\n"
           "/__admin/ then answers only requests with \"Authorization: Bearer <that token>\".\n";
}

ServicesOptionsResult ParseServicesOptions(const std::vector<std::string>& args,
                                           const std::function<const char*(const char*)>& getenv) {
    ServicesOptions options;
    options.settings.port = 8765;
    bool dbGiven = false;
    auto fail = [](std::string why) { return ServicesOptionsResult{std::nullopt, std::move(why)}; };
    for (size_t i = 0; i < args.size(); ++i) {
        std::string flag = args[i];
        std::optional<std::string> value;
        if (size_t eq = flag.find('='); flag.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = flag.substr(eq + 1);
            flag = flag.substr(0, eq);
        }
        if (flag == "--help" || flag == "-h") {
            if (value) return fail("--help takes no value");
            options.help = true;
            continue;
        }
        if (flag != "--port" && flag != "--host" && flag != "--db" && flag != "--fixed-time" &&
            flag != "--seed")
            return fail("unknown flag: " + args[i]);
        if (!value) {
            if (i + 1 >= args.size()) return fail(flag + " needs a value");
            value = args[++i];
        }
        if (flag == "--port") {
            auto port = ParsePort(*value);
            if (!port) return fail("--port must be a number from 0 to 65535, not '" + *value + "'");
            options.settings.port = *port;
        } else if (flag == "--host") {
            if (value->empty()) return fail("--host needs an address");
            options.settings.host = *value;
        } else if (flag == "--db") {
            if (value->empty()) return fail("--db needs a file or :memory:");
            options.settings.dbPath = *value;
            dbGiven = true;
        } else if (flag == "--seed") {
            if (value->empty()) return fail("--seed needs a file");
            options.settings.seedPath = *value;
        } else {
            if (!ServicesClock::ParseIso(*value))
                return fail("--fixed-time must be an ISO 8601 date and time, not '" + *value + "'");
            options.settings.fixedTime = *value;
        }
    }
    if (!dbGiven) options.settings.dbPath = DefaultServicesDbPath(getenv);
    auto get = getenv ? getenv : RealGetenv;
    const char* token = get("LANE_BATTLE_ADMIN_TOKEN");
    if (token) options.settings.adminToken = token;
    if (!options.help && !IsLoopbackHost(options.settings.host) &&
        options.settings.adminToken.empty())
        return fail("--host " + options.settings.host +
                    " can be reached from other machines: set LANE_BATTLE_ADMIN_TOKEN to guard "
                    "/__admin");
    return ServicesOptionsResult{options, ""};
}
