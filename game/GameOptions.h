// The game executable's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    bool headless = false;
    // Run this many seconds of frames, then quit (headless runs need it).
    std::optional<double> seconds;
    std::optional<std::string> dataDir;
    std::optional<unsigned long> seed;
    std::string scene;  // a demonstration scene instead of the game
    bool help = false;

    // Nothing on a bad command line; `error` then says what is wrong in one line.
    static std::optional<GameOptions> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    static const char* Usage();
};
