// The battle controller: food production, the wave timeline, difficulty tiers, and a base's
// death ending the battle exactly once.
#include <string>
#include <vector>

#include "battle/campaign/Timeline.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/session/BattleSession.h"
#include "battle_fixture.h"
#include "core/data/DataController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Text.h"

namespace {
class ControllerTest : public BattleFixture {};

// Food comes in whole units at the rate times the scaled time, so the run lengths lie a little
// past the moment the last expected unit is due.
TEST_F(ControllerTest, FoodRateTable) {
    struct Case {
        float rate, timeScale, realSeconds;
        int64_t expected;
    };
    // At rate 0.5, 5.05 s gives 2.525 and so 2 food; at speed 1.5, 2.7 s count as 4.05 s and give
    // 2.025, again 2. A stopped clock and a zero or negative rate give none.
    for (const Case& c : {Case{0.5f, 1, 5.05f, 2}, Case{0.5f, 1.5f, 2.7f, 2}, Case{0.5f, 0, 10, 0},
                          Case{2, 1, 3.05f, 6}, Case{0, 1, 5, 0}, Case{-1, 1, 5, 0}}) {
        // Food changes only in a battle in progress, so the status must be set before the routine
        // starts.
        battle->status = BattleStatus::InProgress;
        battle->battleUI->currentFood = 0;
        Time::SetTimeScale(c.timeScale);
        battle->StartFoodProductionProcess(c.rate);
        RunSeconds(c.realSeconds);
        EXPECT_EQ(battle->CurrentFood(), c.expected) << c.rate << " at x" << c.timeScale;
        battle->StopFoodProductionProcess();
        // The time scale is shared by the whole program, so it goes back to 1 before the next case
        // or test sets up.
        Time::SetTimeScale(1);
    }
}

// Outside a battle in progress a change is dropped whole: neither the amount moves nor the event
// fires. In progress, each of the two calls fires once, and 5 - 2 leaves 3.
TEST_F(ControllerTest, FoodChangesOnlyWhileInProgress) {
    int emitted = 0;
    EventBus::StartListening("OnFoodChange", [&] { ++emitted; });
    for (BattleStatus s : {BattleStatus::None, BattleStatus::Win, BattleStatus::Lose}) {
        battle->status = s;
        battle->ChangeFood(5);
    }
    EXPECT_EQ(battle->CurrentFood(), 0);
    EXPECT_EQ(emitted, 0);
    battle->status = BattleStatus::InProgress;
    battle->ChangeFood(5);
    battle->ChangeFood(-2);
    EXPECT_EQ(battle->CurrentFood(), 3);
    EXPECT_EQ(battle->battleUI->currentFoodText->text, "3");
    EXPECT_EQ(emitted, 2);
    // The routine stops once the battle is over.
    battle->StartFoodProductionProcess(10);
    battle->status = BattleStatus::Win;
    // A second at rate 10 would add about ten food. Nobody stops the routine here, so it has to
    // notice the changed status by itself.
    RunSeconds(1);
    EXPECT_EQ(battle->CurrentFood(), 3);
    EXPECT_FALSE(battle->foodRoutine.IsRunning());
}

// Two immovable enemy kinds between two sturdy bases, so that spawned enemies stay where they
// entered and no base falls while the waves run.
class WavesTest : public BattleFixture {
protected:
    std::vector<Enemy*> kinds;
    std::vector<std::pair<double, int>> spawned;  // (game time, kind)

    void SetUp() override {
        BattleFixture::SetUp();
        for (int i = 0; i < 2; ++i) {
            auto r = FighterRecord("kind" + std::to_string(i));
            // The id equals the position in kinds, so the ids recorded at spawn can be compared
            // with the characterId of a wave.
            r["id"] = i;
            r["immovable"] = true;
            kinds.push_back(EnemyTemplate(r));
        }
        SpawnEnemyBase({3, 0}, 1000);
        SpawnAllyBase({-3, 0}, 1000);
        battle->status = BattleStatus::InProgress;
    }
    // Each wave reads as kind, number to spawn and cool-down in seconds. The callback notes every
    // spawn with its game time, which is what the tests check.
    void Start(const std::vector<EnemyWave>& waves) {
        battle->StartSpawnEnemy(kinds, waves, nullptr, [this](Enemy* e) {
            spawned.push_back({Time::GameTime(), e->id});
        });
    }
};

// The cool-downs add up: three of kind 0 at 2 s, nothing at 2 + 5 = 7 s, two of kind 1 at 7 + 1 =
// 8 s. The checks fall at about 1.9, 2.1, 7.2 and 8.2 s. The wave of none still spends its
// cool-down.
TEST_F(WavesTest, CoolDownsCountFromThePreviousSpawn) {
    Start({{0, 3, 2.0f}, {1, 0, 5.0f}, {1, 2, 1.0f}});
    RunSeconds(1.9);
    EXPECT_TRUE(spawned.empty());
    RunSeconds(0.2);
    ASSERT_EQ(spawned.size(), 3u);
    for (auto& [t, kind] : spawned) EXPECT_EQ(kind, 0);
    RunSeconds(5.1);
    EXPECT_EQ(spawned.size(), 3u) << "a wave of none spawns none";
    RunSeconds(1.0);
    EXPECT_EQ(spawned.size(), 5u);
    EXPECT_NEAR(spawned.back().first, 8.0, 0.05);
    EXPECT_FALSE(battle->waveRoutine.IsRunning());
    // Enemies enter in front of the (mirrored) enemy base, within the bases' spawn heights.
    for (Unit* u : battle->enemies)
        if (!u->IsBase()) {
            // The base stands at x = 3, so its enemies enter half a unit nearer the allies.
            EXPECT_NEAR(u->GetTransform()->Position().x, 2.5f, 1e-4);
            EXPECT_LE(std::abs(u->GetTransform()->Position().y), 0.5f);
        }
}

TEST_F(WavesTest, EmptyListBadIndexAndASecondStart) {
    Start({});
    Engine::Step(kFrame);
    EXPECT_FALSE(battle->waveRoutine.IsRunning());
    Start({{5, 2, 0.5f}, {0, 1, 0.5f}});
    // Long enough for both cool-downs of 0.5 s, so the valid wave is due by now even if the
    // skipped one waits first.
    RunSeconds(1.1);
    EXPECT_EQ(spawned.size(), 1u) << "the wave naming no enemy is skipped";
    EXPECT_FALSE(errors.empty());
    spawned.clear();
    Start({{0, 1, 1}});
    // A second start replaces the first: were both running, the lone enemy of kind 0 would make
    // three spawns instead of two.
    Start({{1, 2, 1}});
    RunSeconds(1.1);
    ASSERT_EQ(spawned.size(), 2u);
    EXPECT_EQ(spawned[0].second, 1);
}

// The first wave spawns at 1 s and the battle is lost at 1.5 s, halfway through the second
// cool-down, so the waves due at 2 and 3 s must not come.
TEST_F(WavesTest, BattleEndingDuringACoolDownStopsLaterWaves) {
    Start({{0, 1, 1}, {0, 1, 1}, {0, 1, 1}});
    RunSeconds(1.5);
    battle->status = BattleStatus::Lose;
    RunSeconds(5);
    EXPECT_EQ(spawned.size(), 1u);
}

TEST_F(ControllerTest, DifficultyTiersAndText) {
    KeyValueStore::OpenInMemory();
    auto* data = GameObject::Create("Data")->AddComponent<DataController>();
    data->limitedTimeline = 9;  // the counter reads clamped to it
    battle->difficulties = {{1, "Tier/A"}, {2, "Tier/B"}, {3, "Tier/C"}};
    // Counter 0 picks the first entry, 1 and 2 the second, and 3 upwards stays on the last, so the
    // index does not run past the list.
    const int expected[] = {0, 1, 1, 2, 2, 2, 2, 2};
    for (int counter = 0; counter < 8; ++counter) {
        KeyValueStore::SetInt("Current_Timeline", counter);
        EXPECT_EQ(battle->GetBattleDifficultyIndex(), expected[counter]) << counter;
    }
    KeyValueStore::SetInt("Current_Timeline", 4);
    KeyValueStore::SetInt("Current_Age", 2);
    // Timeline and age are stored from 0 and shown from 1, so 4 and 2 read as 5-3.
    EXPECT_EQ(battle->GetDifficultyText(), "5-3");
    battle->difficulties.clear();
    // With no tiers at all the index is -1, which a caller must check before using it on the list.
    EXPECT_EQ(battle->GetBattleDifficultyIndex(), -1);
    (void)data;
    KeyValueStore::Close();
}

// The bases' deaths are wired to the session as onDie handlers, so one killing blow runs from
// TakeDamage through EndBattle to the listeners. No frame is stepped, so all of it must be done
// when TakeDamage returns.
TEST_F(ControllerTest, ABaseFallEndsTheBattleExactlyOnce) {
    BaseEnemy* enemyBase = SpawnEnemyBase({3, 0}, 50);
    BaseAlly* allyBase = SpawnAllyBase({-3, 0}, 50);
    auto* session = GameObject::Create("Session")->AddComponent<BattleSession>();
    std::vector<BattleStatus> ends;
    session->onBattleEnd.Add([&](BattleStatus s) { ends.push_back(s); });
    Ref<BattleSession> ref(session);
    enemyBase->onDie.Add([ref] { ref->EndBattle(BattleStatus::Win); });
    allyBase->onDie.Add([ref] { ref->EndBattle(BattleStatus::Lose); });
    battle->status = BattleStatus::InProgress;
    Enemy* survivor = SpawnAt(EnemyTemplate(FighterRecord("late")), {0, 0});
    Ally* winner = SpawnAt(AllyTemplate(FighterRecord("winner")), {0, 2});
    int survivorDeaths = 0;
    survivor->onDie.Add([&] { ++survivorDeaths; });

    enemyBase->TakeDamage(60, false);
    EXPECT_EQ(battle->status, BattleStatus::Win);
    EXPECT_TRUE(enemyBase->isDeath);
    EXPECT_EQ(battle->baseEnemy.Get(), nullptr);
    EXPECT_TRUE(battle->enemies.empty());
    EXPECT_EQ(survivorDeaths, 0) << "losers vanish without a death";
    EXPECT_FALSE(survivor->GetGameObject()->ActiveSelf());
    EXPECT_EQ(winner->GetPlayingAnimationName(0), "idle");

    // Late hits: a timer, a strike and a second base death change nothing.
    allyBase->TakeDamage(60, false);
    // The ally base would fall to 60 damage from 50 health and report a loss, but after the win it
    // takes none. The direct call below tries the same loss without a death.
    enemyBase->TakeDamage(60, false);
    EXPECT_FALSE(allyBase->isDeath);
    EXPECT_FLOAT_EQ(allyBase->health.GetCurrentValue(), 50);
    session->EndBattle(BattleStatus::Lose);
    EXPECT_EQ(battle->status, BattleStatus::Win);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], BattleStatus::Win);
}

TEST_F(ControllerTest, BasesNeverDodgeAndShowTheirHealth) {
    battle->status = BattleStatus::InProgress;
    BaseAlly* base = SpawnAllyBase({0, 0}, 1500);
    base->TakeDamage(250, true);
    // 1500 - 250 is exactly 1250, so the hit landed in full.
    EXPECT_FLOAT_EQ(base->health.GetCurrentValue(), 1250);
    EXPECT_EQ(base->healthBar->amountText->text, Utilities::ConvertNumber(1250));
    // Listed once: a second entry would have the base counted twice wherever the side's units are
    // walked.
    EXPECT_EQ(std::count(battle->allies.begin(), battle->allies.end(), base), 1);
    BaseEnemy* enemyBase = SpawnEnemyBase({2, 0}, 100);
    EXPECT_LT(enemyBase->GetTransform()->LocalScale().x, 0) << "the enemy base is mirrored";
}
}  // namespace
