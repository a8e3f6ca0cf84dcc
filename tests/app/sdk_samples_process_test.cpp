// The sdk-samples program as a user starts it: its own data folder and store, the scene
// named, refusals that say what is wrong.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "support/ChildProcess.h"

namespace {

namespace fs = std::filesystem;

const std::string kSamples = std::string(LANE_BINARY_DIR) + "/sdk-samples";
const std::string kContent = std::string(LANE_SOURCE_DIR) + "/content";

TEST(SdkSamplesProcess, AHeadlessRunKeepsItsOwnStoreInItsOwnFolder) {
    std::string templ = (fs::temp_directory_path() / "sdk-samples-XXXXXX").string();
    ASSERT_NE(mkdtemp(templ.data()), nullptr);
    const fs::path home = templ;
    // Nothing listens on the services' address: the samples run offline.
    auto run = RunChild(
        {kSamples, "--headless", "--seconds", "0.5", "--scene", "LeaderBoardScene", "--content-dir",
         kContent, "--services-url", "http://127.0.0.1:9"},
        "", {{"XDG_DATA_HOME", home.string()}, {"LANE_BATTLE_SDK_SAMPLES_DATA_DIR", std::nullopt}});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("LeaderBoardScene"), std::string::npos) << run.out;
    EXPECT_TRUE(fs::exists(home / "lane-battle-sdk-samples" / "sdk-samples.db"));
    EXPECT_FALSE(fs::exists(home / "lane-battle"));
    EXPECT_FALSE(fs::exists(home / "lane-battle-sdk-samples" / "save.db"));

    auto unknown = RunChild({kSamples, "--scene", "Game", "--content-dir", kContent});
    EXPECT_EQ(unknown.exitCode, 2);
    EXPECT_NE(unknown.err.find("no scene named 'Game'"), std::string::npos);
    auto headless = RunChild({kSamples, "--headless"});
    EXPECT_EQ(headless.exitCode, 2);
    EXPECT_NE(headless.err.find("--headless needs --seconds N"), std::string::npos);
    fs::remove_all(home);
}

}  // namespace
