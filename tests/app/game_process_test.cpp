// The game executable from outside: its help, its refusals (one line, exit 2) and a headless
// run started far from the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "support/ChildProcess.h"

namespace {
namespace fs = std::filesystem;

const std::string kGame = std::string(LANE_BINARY_DIR) + "/game";
const std::string kContent = std::string(LANE_SOURCE_DIR) + "/content";

// No variable of the caller's points the game at content or services.
const std::map<std::string, std::optional<std::string>> kCleanEnv = {
    {"LANE_BATTLE_CONTENT_DIR", std::nullopt},
    {"LANE_BATTLE_SERVICES_URL", std::nullopt},
    {"LANE_BATTLE_WORLD_TIME_URL", ""}};

fs::path TempFolder(const char* name) {
    std::string templ = (fs::temp_directory_path() / (std::string(name) + "-XXXXXX")).string();
    EXPECT_NE(mkdtemp(templ.data()), nullptr);
    return templ;
}

std::string LastLine(const std::string& text) {
    std::string t = text;
    while (!t.empty() && t.back() == '\n') t.pop_back();
    return t.substr(t.rfind('\n') == std::string::npos ? 0 : t.rfind('\n') + 1);
}

TEST(GameProcess, HelpListsEveryFlagAndTheScenes) {
    ChildResult r = RunChild({kGame, "--help"}, "/", kCleanEnv);
    EXPECT_EQ(r.exitCode, 0);
    for (const char* flag : {"--headless", "--seconds", "--unpaced", "--data-dir", "--content-dir",
                             "--services-url", "--seed", "--scene", "--screenshot", "--press",
                             "--help", "Loading", "battle-test", "laser-lab"})
        EXPECT_NE(r.out.find(flag), std::string::npos) << flag;
}

TEST(GameProcess, RefusalsSayWhatIsWrongInOneLineAndExitTwo) {
    const fs::path lone = TempFolder("lane-lone");
    struct Case {
        std::vector<std::string> args;
        std::map<std::string, std::optional<std::string>> env;
        const char* mentions;
    } cases[] = {
        {{kGame, "--scene", "nope"}, {}, "battle-test"},
        {{kGame, "--content-dir", lone.string(), "--headless", "--seconds", "1"},
         {},
         "--content-dir"},
        {{kGame, "--headless", "--seconds", "1"},
         {{"LANE_BATTLE_CONTENT_DIR", lone.string()}},
         "LANE_BATTLE_CONTENT_DIR"},
        {{kGame, "--services-url", "ftp://x", "--content-dir", kContent}, {}, "--services-url"},
        {{kGame, "--headless", "--seconds", "1", "--content-dir", kContent},
         {{"LANE_BATTLE_SERVICES_URL", "not an address"}},
         "LANE_BATTLE_SERVICES_URL"},
        {{kGame, "--unpaced", "--seconds", "1"}, {}, "--headless"},
        {{kGame, "--press", "StartButton"}, {}, "--screenshot"},
    };
    for (const Case& c : cases) {
        auto env = kCleanEnv;
        for (const auto& [k, v] : c.env) env[k] = v;
        ChildResult r = RunChild(c.args, "/", env);
        EXPECT_EQ(r.exitCode, 2) << c.mentions << ": " << r.err;
        EXPECT_NE(r.err.find(c.mentions), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
    }
    // A copy of the program alone, run from "/", finds no content: one line, nothing else.
    fs::copy_file(kGame, lone / "game");
    ChildResult r =
        RunChild({(lone / "game").string(), "--headless", "--seconds", "1"}, "/", kCleanEnv);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find("--content-dir"), std::string::npos) << r.err;
    fs::remove_all(lone);
}

// Six seconds of game time stepped without waiting for the clock still end in "Game": the
// loading bar runs on game time, so it completes though no real time passes. (How fast is a
// question for a benchmark, not for this test.)
TEST(GameProcess, AnUnpacedHeadlessRunReachesTheGameFromAnyFolder) {
    const fs::path data = TempFolder("lane-data");
    ChildResult r = RunChild({kGame, "--headless", "--unpaced", "--seconds", "6", "--content-dir",
                              kContent, "--data-dir", data.string()},
                             "/", kCleanEnv);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(LastLine(r.out), "Game");
    fs::remove_all(data);
}
// A picture of the battle-test scene without any display: a PNG of the window's default size.
TEST(GameProcess, ScreenshotWritesAPngOfTheWindowSizeWithoutADisplay) {
    const fs::path folder = TempFolder("lane-shot");
    const fs::path png = folder / "battle.png";
    auto env = kCleanEnv;
    env["DISPLAY"] = std::nullopt;
    env["WAYLAND_DISPLAY"] = std::nullopt;
    ChildResult r =
        RunChild({kGame, "--screenshot", png.string(), "--scene", "battle-test", "--seconds", "1",
                  "--unpaced", "--content-dir", kContent, "--data-dir", (folder / "data").string()},
                 "/", env);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::ifstream in(png, std::ios::binary);
    std::string head(24, '\0');
    in.read(head.data(), 24);
    ASSERT_EQ(head.substr(1, 3), "PNG");
    auto be32 = [&](size_t at) {
        return (static_cast<uint32_t>(static_cast<unsigned char>(head[at])) << 24) |
               (static_cast<uint32_t>(static_cast<unsigned char>(head[at + 1])) << 16) |
               (static_cast<uint32_t>(static_cast<unsigned char>(head[at + 2])) << 8) |
               static_cast<uint32_t>(static_cast<unsigned char>(head[at + 3]));
    };
    EXPECT_EQ(be32(16), 540u);
    EXPECT_EQ(be32(20), 960u);
    // A file that cannot be written is an error, not a silent success.
    r = RunChild(
        {kGame, "--screenshot", (folder / "no" / "such" / "x.png").string(), "--seconds", "0.1",
         "--unpaced", "--content-dir", kContent, "--data-dir", (folder / "data").string()},
        "/", env);
    EXPECT_NE(r.exitCode, 0);
    EXPECT_NE(r.err.find("x.png"), std::string::npos) << r.err;
    fs::remove_all(folder);
}
}  // namespace
