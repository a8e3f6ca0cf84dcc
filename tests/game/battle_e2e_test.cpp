// Whole battles played headless from the test scene: the scripted player spawns allies as food
// allows, and the first battle is won; a seed repeats a battle exactly.
#include <string>

#include "battle/BattleController.h"
#include "battle/campaign/Timeline.h"
#include "battle/session/BattleSession.h"
#include "battle/session/BattleTestScene.h"
#include "core/content/GameContent.h"
#include "engine/core/Random.h"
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

TEST_F(BattleE2ETest, SameSeedSameBattle) {
    Outcome first = Play(7);
    Engine::Reset();
    EventBus::Clear();
    Outcome second = Play(7);
    EXPECT_NE(first.status, BattleStatus::None);
    EXPECT_EQ(first, second) << first.seconds << " vs " << second.seconds;
}
}  // namespace
