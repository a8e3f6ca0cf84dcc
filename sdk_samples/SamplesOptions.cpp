/*
 * Turns the command line into a SamplesOptions and writes the help text. Parse walks the arguments
 * once, left to right, and stops at the first error; a repeated option keeps its last value.
 */
#include "sdk_samples/SamplesOptions.h"

#include <cmath>

std::optional<SamplesOptions> SamplesOptions::Parse(const std::vector<std::string>& args,
                                                    std::string& error) {
    SamplesOptions options;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        // Steps i onto the value, so the loop does not read it as a flag: with "--seconds 5" at 0
        // and 1, the next turn starts at 2. flag stays bound to the option's own element, so the
        // comparisons after the call still work.
        auto value = [&]() -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = flag + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (flag == "--help" || flag == "-h") {
            options.help = true;
        } else if (flag == "--headless") {
            options.headless = true;
        } else if (flag == "--scene" || flag == "--data-dir" || flag == "--content-dir" ||
                   flag == "--services-url" || flag == "--seconds") {
            auto v = value();
            if (!v) return std::nullopt;
            if (flag == "--scene") options.scene = *v;
            if (flag == "--data-dir") options.dataDir = *v;
            if (flag == "--content-dir") options.contentDir = *v;
            if (flag == "--services-url") options.servicesUrl = *v;
            if (flag == "--seconds") {
                char* end = nullptr;
                double seconds = std::strtod(v->c_str(), &end);
                // Each test catches what the others let through: "" leaves end on the terminator,
                // "5s" stops at the s, and "inf" and "nan" parse to the end but are not finite.
                if (v->empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0) {
                    error = "--seconds needs a positive number";
                    return std::nullopt;
                }
                options.seconds = seconds;
            }
        } else {
            error = "unknown argument " + flag;
            return std::nullopt;
        }
    }
    // Checked after the loop so that --seconds may come before or after --headless.
    if (options.headless && !options.seconds) {
        error = "--headless needs --seconds N";
        return std::nullopt;
    }
    return options;
}

std::string SamplesOptions::Usage(const std::vector<std::string>& scenes) {
    std::string names;
    // Puts the separator before all names but the first: A and B give "A, B".
    for (const auto& s : scenes) names += (names.empty() ? "" : ", ") + s;
    return "usage: sdk-samples [--scene NAME] [--headless --seconds N] [--data-dir DIR]\n"
           "                   [--content-dir DIR] [--services-url URL]\n"
           "  --scene NAME       the first scene (default MainSampleScene): " +
           names +
           "\n"
           "  --headless         no window; with --seconds N of frames, then the scene's name\n"
           "  --seconds N        how long to run (a window closes after N seconds)\n"
           "  --data-dir DIR     the samples' data folder (default\n"
           "                     $XDG_DATA_HOME/lane-battle-sdk-samples); its store is "
           "sdk-samples.db\n"
           "  --content-dir DIR  the content folder\n"
           "  --services-url URL the local services' address";
}
