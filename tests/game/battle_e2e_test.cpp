// Whole battles played headless from the test scene: the scripted player spawns allies as food
// allows, and the first battle is won; a seed repeats a battle exactly; the scene says what it
// shows and, at the end, how the battle went.
#include <cstdlib>
#include <string>

#include "battle/BattleController.h"
#include "battle/campaign/Timeline.h"
#include "battle/session/BattleSession.h"
#include "battle/session/BattleTestScene.h"
#include "core/content/GameContent.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "support/GameTest.h"

namespace {
struct Outcome {
    BattleStatus status = BattleStatus::None;
    double seconds = 0;
    int killed = 0;
    int spawned = 0;
    bool operator==(const Outcome&) const = default;
};

class BattleE2ETest : public GameTest {
protected:
    // Plays the test scene's battle to its end (or `limit` seconds of game time).
    Outcome Play(uint64_t seed, const std::string& scene = "battle-test", double limit = 600) {
        Random::Seed(seed);
        BattleTestScene::Register();
        EXPECT_TRUE(SceneManager::LoadScene(scene));
        Engine::Step(kFrame);
        BattleSession* session = FindObjectOfType<BattleSession>();
        if (!session) return {};
        for (double t = 0; t < limit && session->Status() == BattleStatus::InProgress; t += kFrame)
            Engine::Step(kFrame);
        return {session->Status(), session->BattleSeconds(), session->enemiesKilled,
                session->alliesSpawned};
    }
};

TEST_F(BattleE2ETest, FirstBattleIsWonBySpawningAsFoodAllows) {
    Outcome o = Play(42);
    EXPECT_EQ(o.status, BattleStatus::Win) << "after " << o.seconds << " s";
    EXPECT_GT(o.killed, 5);
    EXPECT_GT(o.spawned, 5);
    // Once over, the battle stays over and the lists are empty.
    RunSeconds(3);
    EXPECT_EQ(BattleController::Instance()->status, BattleStatus::Win);
    EXPECT_TRUE(BattleController::Instance()->allies.empty());
    EXPECT_TRUE(BattleController::Instance()->enemies.empty());
}

// The first army cannot take the third battle of its timeline: later ages need growth.
TEST_F(BattleE2ETest, ThirdBattleIsLostWithTheFirstArmy) {
    SceneManager::RegisterScene("battle-third", [](Scene& scene) {
        BattleTestScene::Build(scene, BattleTestOptions{0, 0, 2, true});
    });
    Outcome o = Play(42, "battle-third");
    EXPECT_EQ(o.status, BattleStatus::Lose) << "after " << o.seconds << " s";
}

// What the demonstration's texts show now ("" when the text is hidden or missing).
std::string Shown(const std::string& path) {
    GameObject* o = Input::FindUIObject(path);
    Text* t = o ? o->GetComponent<Text>() : nullptr;
    return t ? t->PlainText() : "";
}

TEST_F(BattleE2ETest, TheSceneShowsItsHelpItsCountsAndAtTheEndTheResult) {
    struct Case {
        const char* scene;
        BattleTestOptions options;
        const char* result;
    } cases[] = {{"battle-won", {}, "Victory!"}, {"battle-lost", {0, 0, 2, true}, "Defeat"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const BattleTestOptions options = c.options;
        SceneManager::RegisterScene(
            c.scene, [options](Scene& scene) { BattleTestScene::Build(scene, options); });
        Random::Seed(42);
        ASSERT_TRUE(SceneManager::LoadScene(c.scene));
        RunSeconds(5.5);
        BattleSession* session = FindObjectOfType<BattleSession>();
        ASSERT_NE(session, nullptr);
        ASSERT_EQ(session->Status(), BattleStatus::InProgress);
        ASSERT_TRUE(Localization::HasTerm("Demo/BattleTestHelp"));
        EXPECT_EQ(Shown("DemoCanvas/Help/Text"), Localization::Translate("Demo/BattleTestHelp"));
        // The running count: the battle's seconds and the allies sent so far.
        const std::string status = Shown("DemoCanvas/Status");
        const std::string seconds = std::to_string(static_cast<int>(session->BattleSeconds()));
        EXPECT_EQ(status.rfind(seconds + " s ", 0), 0u) << status;
        const size_t sent = status.find("allies sent: ");
        ASSERT_NE(sent, std::string::npos) << status;
        const int shownSent = std::atoi(status.c_str() + sent + 13);
        EXPECT_GT(shownSent, 0) << status;
        EXPECT_LE(shownSent, session->alliesSpawned) << status;
        EXPECT_EQ(Shown("DemoCanvas/Result/Text"), "") << "no result while the battle runs";
        for (double t = 0; t < 600 && session->Status() == BattleStatus::InProgress; t += kFrame)
            Engine::Step(kFrame);
        Engine::Step(kFrame);
        const std::string result = Shown("DemoCanvas/Result/Text");
        EXPECT_EQ(result.rfind(c.result, 0), 0u) << result;
        const std::string end = std::to_string(static_cast<int>(session->BattleSeconds()));
        EXPECT_NE(result.find(" " + end + " s"), std::string::npos) << result;
        Engine::Reset();
        EventBus::Clear();
    }
}

TEST_F(BattleE2ETest, SameSeedSameBattle) {
    Outcome first = Play(7);
    Engine::Reset();
    EventBus::Clear();
    Outcome second = Play(7);
    EXPECT_NE(first.status, BattleStatus::None);
    EXPECT_EQ(first, second) << first.seconds << " vs " << second.seconds;
}
}  // namespace
