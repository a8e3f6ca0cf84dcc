// What the game core relies on from the online layer while no cloud or ad network is linked.
#include <fstream>

#include "online/ads/AdsController.h"
#include "online/firebase/FirebaseServiceController.h"
#include "support/GameTest.h"

namespace {
class OnlineContractsTest : public GameTest {
protected:
    std::filesystem::path root;
    // Builds a small content folder of its own, with the process id in its name so that test
    // processes running side by side don't share it. "Loading" is loaded before the root is
    // switched, so the scene itself still comes from the regular content.
    void SetUp() override {
        GameTest::SetUp();
        root =
            std::filesystem::temp_directory_path() / ("lane-content-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "remote");
        std::ofstream(root / ".content-root");
        std::ofstream(root / "remote" / "timeline_1_age_2_enemy_wave_data.txt")
            << "{\"enemyWaves\":[]}";
        std::ofstream(root / "remote" / "fallback_name.txt") << "from asset";
        ASSERT_TRUE(SceneManager::LoadScene("Loading"));
        Engine::Step(kFrame);
        Content::SetRoot(root);
    }
    void TearDown() override {
        // The root goes back to its default before the folder it points to is deleted.
        Content::SetRoot({});
        std::filesystem::remove_all(root);
        GameTest::TearDown();
    }
};

TEST_F(OnlineContractsTest, RemoteTextsFallBackToTheBuiltInAssets) {
    auto* firebase = FirebaseServiceController::Instance();
    EXPECT_FALSE(firebase->IsFirebaseReady());
    // Timeline 1 and age 2 lead to the file "timeline_1_age_2_enemy_wave_data.txt" written in
    // SetUp.
    EXPECT_EQ(firebase->GetBattleEnemyWaveData(1, 2), "{\"enemyWaves\":[]}");
    // The second argument names the asset to fall back to when it differs from the key.
    EXPECT_EQ(firebase->GetRemoteOrResourceText("some_key", std::string("fallback_name")),
              "from asset");
    EXPECT_EQ(firebase->GetRemoteOrResourceText("missing_key"), "");
    // A key that climbs out of the content folder gives an empty text, like a missing one.
    EXPECT_EQ(firebase->GetRemoteOrResourceText("../escape"), "");
    EXPECT_FALSE(firebase->IsOnlineChatEnabled());
    EXPECT_FALSE(firebase->UseDiscountNoAdsPack());
}

TEST_F(OnlineContractsTest, SignInCountIsStoredAsText) {
    auto* firebase = FirebaseServiceController::Instance();
    EXPECT_EQ(firebase->NumberOfSignedIn(), 0);
    firebase->SetNumberOfSignedIn(3);
    EXPECT_EQ(KeyValueStore::GetString("Number_Of_Signed_In"), "3");
}

TEST_F(OnlineContractsTest, RewardedAdsGrantAtOnceOnlyWhileAdsAreOff) {
    auto* ads = AdsController::Instance();
    EXPECT_TRUE(ads->ShowAds());
    std::vector<std::string> calls;
    ads->ShowRewardedAd([&] { calls.push_back("earned"); }, [&] { calls.push_back("closed"); },
                        "test");
    EXPECT_TRUE(calls.empty()) << "no ad is loaded, so nothing is granted";
    ads->SetShowAds(false);
    // The stored number is the reverse of the flag: 1 means that ads are off.
    EXPECT_EQ(KeyValueStore::GetInt("Show_Ads"), 1);
    // An empty reward callback is allowed, and the closing one still runs.
    ads->ShowRewardedAd(
        {}, [&] { calls.push_back("closed"); }, "test");
    EXPECT_EQ(calls, std::vector<std::string>{"closed"});
    ads->ShowRewardedAd([&] { calls.push_back("earned"); }, [&] { calls.push_back("closed"); },
                        "test");
    // With ads off both callbacks have run by the time the call returns, the reward before the
    // closing.
    EXPECT_EQ(calls, (std::vector<std::string>{"closed", "earned", "closed"}));
}

}  // namespace
