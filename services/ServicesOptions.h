// The services process's command line.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "services/ServicesServer.h"

struct ServicesOptions {
    ServicesSettings settings;
    bool help = false;
};

struct ServicesOptionsResult {
    std::optional<ServicesOptions> options;
    // One line saying what is wrong, when `options` is empty.
    std::string error;
};

// Flags: --port N (default 8765, 0 for any free port), --host ADDRESS (default 127.0.0.1),
// --db FILE or :memory: (default <data folder>/lane-battle/services.db), --fixed-time ISO,
// --help. "--flag value" and "--flag=value" both work. The admin token comes from
// LANE_BATTLE_ADMIN_TOKEN; a host that is not loopback is refused without one. `getenv` reads the
// environment (tests pass their own).
ServicesOptionsResult ParseServicesOptions(
    const std::vector<std::string>& args,
    const std::function<const char*(const char*)>& getenv = nullptr);

// $XDG_DATA_HOME/lane-battle/services.db, else $HOME/.local/share/lane-battle/services.db, else
// services.db in the current folder.
std::string DefaultServicesDbPath(const std::function<const char*(const char*)>& getenv = nullptr);

std::string ServicesUsage();
