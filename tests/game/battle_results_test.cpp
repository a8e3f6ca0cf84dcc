// Seeded battles whose outcomes are written down: the campaign's first battles played by the
// scripted player, and crowded fights of 300 and 1,000 fighters. The winner, the frame the
// battle ended on, the kills of each side and what is left of both bases must stay exactly
// what they were, whatever is done to make the battle frame faster.
#include <cctype>
#include <cstdio>
#include <string>
#include <unordered_set>

#include "battle/BattleController.h"
#include "battle/session/BattleSession.h"
#include "battle/session/BattleTestScene.h"
#include "battle/units/Ally.h"
#include "battle/units/BaseUnit.h"
#include "battle/units/Enemy.h"
#include "engine/core/Random.h"
#include "support/GameTest.h"

namespace {
struct Result {
    BattleStatus status = BattleStatus::None;
    int frames = 0;
    int alliesKilled = 0;
    int enemiesKilled = 0;
    // Health left in each base, to three decimals.
    std::string bases;
    bool operator==(const Result&) const = default;
};

std::string Row(const Result& r) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "{BattleStatus(%d), %d, %d, %d, \"%s\"}",
                  static_cast<int>(r.status), r.frames, r.alliesKilled, r.enemiesKilled,
                  r.bases.c_str());
    return buf;
}

struct Case {
    const char* name;
    uint64_t seed;
    BattleTestOptions options;
    // Fighters dropped onto the middle of the lane at the start, half a side; 0 for none.
    int crowd;
    // Game seconds after which the fight is stopped and read.
    double limit;
    Result expected;
};

class BattleResultsTest : public GameTest {
protected:
    Result Play(const Case& c) {
        SceneManager::RegisterScene("battle-results", [options = c.options](Scene& scene) {
            BattleTestScene::Build(scene, options);
        });
        Random::Seed(c.seed);
        EXPECT_TRUE(SceneManager::LoadScene("battle-results"));
        Engine::Step(kFrame);
        BattleSession* session = FindObjectOfType<BattleSession>();
        BattleController* battle = BattleController::Instance();
        if (!session || !battle) return {};
        BaseAlly* allyBase = battle->baseAlly.Get();
        BaseEnemy* enemyBase = battle->baseEnemy.Get();
        if (c.crowd > 0) SpawnCrowd(*battle, c.crowd);

        Result r;
        std::unordered_set<Unit*> hooked;
        auto hookNewcomers = [&](const std::vector<Unit*>& side, int* kills) {
            for (Unit* u : side)
                if (!u->IsBase() && hooked.insert(u).second)
                    u->onDie.Add([&hooked, u, kills] {
                        ++*kills;
                        hooked.erase(u);
                    });
        };
        const int limitFrames = static_cast<int>(c.limit / kFrame + 0.5);
        while (r.frames < limitFrames && session->Status() == BattleStatus::InProgress) {
            hookNewcomers(battle->allies, &r.alliesKilled);
            hookNewcomers(battle->enemies, &r.enemiesKilled);
            Engine::Step(kFrame);
            ++r.frames;
        }
        r.status = session->Status();
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.3f/%.3f",
                      allyBase ? allyBase->health.GetCurrentValue() : -1.0f,
                      enemyBase ? enemyBase->health.GetCurrentValue() : -1.0f);
        r.bases = buf;
        return r;
    }

    // Both armies of the battle, mixed kinds, scattered over the middle of the lane so that
    // they meet at once.
    static void SpawnCrowd(BattleController& battle, int count) {
        Transform* parent = battle.charactersTransform.Get();
        for (int i = 0; i < count; ++i) {
            const bool ally = i % 2 == 0;
            const int kinds = static_cast<int>(ally ? battle.alliesJoinBattle.size()
                                                    : battle.enemiesJoinBattle.size());
            if (kinds == 0) continue;
            const int kind = Random::Range(0, kinds);
            const Character* tmpl =
                ally ? static_cast<const Character*>(battle.alliesJoinBattle[kind])
                     : battle.enemiesJoinBattle[kind];
            const float x = (ally ? -1.0f : 1.0f) * Random::Range(0.1f, 2.5f);
            const float y = Random::Range(-0.7f, 0.7f);
            tmpl->Spawn({x, y, 0}, parent, 0);
        }
    }
};

// Recorded on the plain scan of every enemy by every fighter, before the sorted search. When
// content changes these battles, record them again on the code as it was before the change.
const Case kCases[] = {
    {"first battle", 42, {0, 0, 0, true}, 0, 600, {BattleStatus(2), 3027, 0, 8, "1500.000/0.000"}},
    {"second battle, second army",
     42,
     {0, 1, 1, true},
     0,
     600,
     {BattleStatus(2), 3080, 0, 14, "2175.000/0.000"}},
    {"second battle, first army",
     7,
     {0, 0, 1, true},
     0,
     600,
     {BattleStatus(2), 4266, 3, 21, "1500.000/0.000"}},
    {"third battle, first army",
     42,
     {0, 0, 2, true},
     0,
     600,
     {BattleStatus(3), 4096, 14, 8, "0.000/5804.301"}},
    {"third battle, third army",
     3,
     {0, 2, 2, true},
     0,
     600,
     {BattleStatus(3), 7253, 26, 24, "0.000/2574.516"}},
    {"second timeline's first battle",
     5,
     {1, 0, 0, true},
     0,
     600,
     {BattleStatus(2), 3675, 2, 12, "4573.000/0.000"}},
    {"crowd of 300",
     11,
     {0, 0, 0, false},
     300,
     20,
     {BattleStatus(1), 1200, 94, 137, "1500.000/2400.000"}},
    {"crowd of 1,000",
     12,
     {0, 1, 1, false},
     1000,
     6,
     {BattleStatus(1), 360, 199, 124, "2175.000/3840.000"}},
};

// One test per battle, so that the long ones run side by side.
class SeededBattle : public BattleResultsTest, public ::testing::WithParamInterface<Case> {};

TEST_P(SeededBattle, EndsAsRecorded) {
    const Case& c = GetParam();
    Result got = Play(c);
    EXPECT_EQ(got, c.expected) << c.name << ": got " << Row(got);
}

INSTANTIATE_TEST_SUITE_P(Table, SeededBattle, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });
}  // namespace
