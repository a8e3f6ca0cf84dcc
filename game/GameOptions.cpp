/*
 * Turns the argument list into a GameOptions in two stages: a left-to-right loop that fills the
 * fields, then checks on flags that depend on each other. Each failure sets the error and returns
 * nothing at once, so only the first problem found is reported. Flags that take a value fetch it
 * through one lambda that also advances the loop. A repeated flag keeps its last value, except
 * --press, which collects them.
 */
#include "game/GameOptions.h"

#include <charconv>
#include <cmath>

namespace {
// Accepts the text only if the number takes up all of it, so "3s" fails, as does an empty string.
// from_chars also reads "inf" and "nan", which the isfinite test turns away.
bool ParseNumber(const std::string& text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}
}  // namespace

std::string GameOptions::Usage(const std::vector<std::string>& scenes) {
    std::string names;
    // The separator goes in front of a name once the list has text: A and B give "A, B".
    for (const std::string& name : scenes) names += (names.empty() ? "" : ", ") + name;
    return "usage: game [options]\n"
           "  --headless          run without a window (needs --seconds)\n"
           "  --seconds N         run N seconds, then quit\n"
           "  --unpaced           without a window: step frames as fast as possible\n"
           "  --data-dir DIR      keep the save in DIR (else LANE_BATTLE_DATA_DIR, XDG)\n"
           "  --content-dir DIR   read the content from DIR (else LANE_BATTLE_CONTENT_DIR,\n"
           "                      <prefix>/share/lane-battle/content, the source tree)\n"
           "  --services-url URL  the services' address (else LANE_BATTLE_SERVICES_URL,\n"
           "                      the content's settings)\n"
           "  --seed N            seed the random source\n"
           "  --developer         developer mode (also LANE_BATTLE_DEVELOPER=1): debug keys\n"
           "                      (A starts x2 event points), the cheat panel on a test device\n"
           "  --scene NAME        start in scene NAME instead of \"Loading\", one of:\n"
           "                      " +
           names +
           "\n"
           "  --screenshot FILE   draw the moment after --seconds (default 3) into a PNG,\n"
           "                      without a window\n"
           "  --press NAME        with --screenshot: press the named button once it shows;\n"
           "                      repeat it to press several, in order\n"
           "  --help, -h          show this help";
}

std::optional<GameOptions> GameOptions::Parse(const std::vector<std::string>& args,
                                              std::string& error) {
    GameOptions o;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument whatever it looks like: in "--seconds --headless" the second
        // word becomes the value and then fails as a number. Advancing i keeps the loop from
        // reading the value as an option of its own.
        auto value = [&](const char* flag) -> std::optional<std::string> {
            if (i + 1 >= args.size()) {
                error = std::string(flag) + " needs a value";
                return std::nullopt;
            }
            return args[++i];
        };
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--seconds") {
            auto v = value("--seconds");
            if (!v) return std::nullopt;
            double s = 0;
            if (!ParseNumber(*v, s) || s < 0) {
                error = "--seconds needs a number of seconds, not '" + *v + "'";
                return std::nullopt;
            }
            // Counted in frames later: a bound keeps the count within its type.
            constexpr double kYear = 365.0 * 24 * 3600;
            if (s > kYear) {
                error = "--seconds takes at most a year (31536000), not '" + *v + "'";
                return std::nullopt;
            }
            o.seconds = s;
        } else if (a == "--data-dir") {
            auto v = value("--data-dir");
            if (!v) return std::nullopt;
            // An empty argument still counts as a value to the lambda, so it is refused here
            // instead of being stored as a folder that is set but blank.
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            o.dataDir = *v;
        } else if (a == "--developer") {
            o.developer = true;
        } else if (a == "--seed") {
            auto v = value("--seed");
            if (!v) return std::nullopt;
            unsigned long seed = 0;
            // Reading into an unsigned type refuses a minus sign, and a number too large for it
            // comes back as an error code, so both end in the message below instead of wrapping
            // round.
            auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), seed);
            if (ec != std::errc() || end != v->data() + v->size()) {
                error = "--seed needs a whole number, not '" + *v + "'";
                return std::nullopt;
            }
            o.seed = seed;
        } else if (a == "--unpaced") {
            o.unpaced = true;
        } else if (a == "--content-dir" || a == "--services-url") {
            auto v = value(a.c_str());
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = a + " needs a value";
                return std::nullopt;
            }
            (a == "--content-dir" ? o.contentDir : o.servicesUrl) = *v;
        } else if (a == "--scene") {
            auto v = value("--scene");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--scene needs a scene name";
                return std::nullopt;
            }
            // Kept as given: the name is not compared with any list of scenes here.
            o.scene = *v;
        } else if (a == "--screenshot") {
            auto v = value("--screenshot");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--screenshot needs a file";
                return std::nullopt;
            }
            o.screenshot = *v;
        } else if (a == "--press") {
            auto v = value("--press");
            if (!v) return std::nullopt;
            if (v->empty()) {
                error = "--press needs a button name";
                return std::nullopt;
            }
            o.presses.push_back(*v);
        } else {
            // A stray word that no flag took as its value ends up here too.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Checked after the loop because flags may come in any order: --unpaced may stand before the
    // --headless it needs.
    if (o.unpaced && !o.headless && !o.screenshot) {
        error = "--unpaced needs --headless or --screenshot";
        return std::nullopt;
    }
    if (!o.presses.empty() && !o.screenshot) {
        error = "--press needs --screenshot";
        return std::nullopt;
    }
    // Tests whether --seconds was given, not its amount, so --seconds 0 satisfies it.
    if (o.headless && !o.seconds) {
        error = "--headless needs --seconds N";
        return std::nullopt;
    }
    return o;
}
