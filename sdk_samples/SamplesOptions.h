// The sdk-samples program's command line.
#pragma once

#include <optional>
#include <string>
#include <vector>

struct SamplesOptions {
    std::string scene = "MainSampleScene";
    bool headless = false;
    std::optional<double> seconds;
    std::optional<std::string> dataDir, contentDir, servicesUrl;
    bool help = false;

    // Nothing, with `error` set, for an unknown flag or a missing or bad value.
    static std::optional<SamplesOptions> Parse(const std::vector<std::string>& args,
                                               std::string& error);
    static std::string Usage(const std::vector<std::string>& scenes);
};
