// `cmake --install` into a fresh prefix, then the installed game run from "/" with nothing
// pointing it at the source tree.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/ChildProcess.h"

namespace {
namespace fs = std::filesystem;

TEST(Install, TheInstalledGameRunsFromAnyFolder) {
    std::string templ = (fs::temp_directory_path() / "lane-prefix-XXXXXX").string();
    // mkdtemp writes the chosen name over the X's in place, so `prefix` can be taken from the
    // string only after this call.
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const fs::path prefix = templ;
    ChildResult install =
        RunChild({LANE_CMAKE_COMMAND, "--install", LANE_BINARY_DIR, "--prefix", prefix.string()});
    ASSERT_EQ(install.exitCode, 0) << install.out << install.err;
    for (const char* file :
         {"bin/game", "bin/services", "share/lane-battle/content/.content-root",
          "share/lane-battle/content/game/items.json", "share/applications/lane-battle.desktop",
          "share/icons/hicolor/scalable/apps/lane-battle.svg"})
        EXPECT_TRUE(fs::exists(prefix / file)) << file;

    // The start folder is "/" and the three variables are removed from the child's environment, so
    // the game has to find its content from its own place in the prefix. The data folder lies
    // inside the prefix too, and goes with it at the end.
    ChildResult run = RunChild({(prefix / "bin/game").string(), "--headless", "--seconds", "6",
                                "--data-dir", (prefix / "data").string()},
                               "/",
                               {{"LANE_BATTLE_CONTENT_DIR", std::nullopt},
                                {"LANE_BATTLE_SERVICES_URL", std::nullopt},
                                {"LANE_BATTLE_WORLD_TIME_URL", std::nullopt}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::string out = run.out;
    while (!out.empty() && out.back() == '\n') out.pop_back();
    // When the output is a single line rfind returns npos, and npos + 1 wraps to 0, so the whole
    // text is compared.
    EXPECT_EQ(out.substr(out.rfind('\n') + 1), "Game") << run.out;
    fs::remove_all(prefix);
}
}  // namespace
