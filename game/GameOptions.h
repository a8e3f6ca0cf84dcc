// The game executable's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct GameOptions {
    bool headless = false;
    // Run this many seconds of frames, then quit (headless runs need it).
    std::optional<double> seconds;
    // Headless frames one after another without waiting for the wall clock (each still
    // 1/60 s of game time): simulations and balance runs as fast as the machine allows.
    bool unpaced = false;
    std::optional<std::string> dataDir;
    std::optional<std::string> contentDir;
    // The services' address for this run (see RuntimeSettings); checked when it is applied.
    std::optional<std::string> servicesUrl;
    std::optional<unsigned long> seed;
    std::string scene;  // a demonstration scene instead of the game
    bool help = false;
    // Draws the moment after --seconds (3 when not given) into this PNG file instead of
    // opening a window (a development aid: the README's pictures).
    std::optional<std::string> screenshot;
    // With --screenshot: buttons pressed by name, in order, each once it shows (the picture of
    // a battle under way presses "StartButton", then the spawn button a few times).
    std::vector<std::string> presses;
    // Developer mode: debug cheats such as the booster key (also LANE_BATTLE_DEVELOPER=1).
    bool developer = false;

    // Nothing on a bad command line; `error` then says what is wrong in one line.
    static std::optional<GameOptions> Parse(const std::vector<std::string>& args,
                                            std::string& error);
    // Every flag with what it does, and the names --scene takes.
    static std::string Usage(const std::vector<std::string>& scenes);
};
