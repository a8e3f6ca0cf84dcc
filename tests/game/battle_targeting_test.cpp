// The sorted nearest-target search of a side list against the plain look at every unit, over
// random layouts: ties, untargetable units, sizes, bases, and units that move, grow, join and
// leave in the middle of a frame.
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "battle/units/UnitList.h"
#include "battle_fixture.h"

namespace {
class TargetingTest : public BattleFixture {
protected:
    std::mt19937 rng{20261229};
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
    // Coarse values make exact ties in distance common.
    float Coarse(float lo, float hi) {
        return lo + 0.125f * std::uniform_int_distribution<int>(0, int((hi - lo) / 0.125f))(rng);
    }

    const Enemy* enemyTemplate = nullptr;
    const Ally* allyTemplate = nullptr;

    void SetUp() override {
        BattleFixture::SetUp();
        battle->status = BattleStatus::InProgress;
        auto record = FighterRecord("target");
        record["size"] = 0.1;
        enemyTemplate = EnemyTemplate(record);
        allyTemplate = AllyTemplate(FighterRecord("seeker"));
    }

    // Every way of asking, from many points: both searches must name the same unit.
    void ExpectSameAnswers(const UnitList& list, const std::string& where) {
        for (int q = 0; q < 60; ++q) {
            Vector3 from = q % 3 == 0 ? Vector3{Coarse(-3, 3), Coarse(-1, 1), 0}
                                      : Vector3{Uniform(-4, 4), Uniform(-1.5f, 1.5f), 0};
            float ownSize = q % 4 == 0 ? 0.0f : Coarse(0, 0.5f);
            for (bool bases : {true, false}) {
                Unit* sorted = list.FindNearest(from, ownSize, bases);
                Unit* plain = list.FindNearestByScan(from, ownSize, bases);
                ASSERT_EQ(sorted, plain)
                    << where << ", query " << q << " from (" << from.x << ", " << from.y
                    << ") own size " << ownSize << (bases ? " with bases" : " without bases");
            }
        }
    }

    // The plain scan reads the units' kept centres: they must be where the transforms put them.
    static void ExpectTrueCentres(const UnitList& list, int step) {
        for (Unit* u : list) {
            const Vector3 truth =
                u->center ? u->center->GetTransform()->Position() : u->GetTransform()->Position();
            ASSERT_EQ(u->CenterPosition(), truth) << "step " << step;
        }
    }

    Enemy* SpawnEnemy(Vector3 at, float size) {
        Enemy* e = SpawnAt(enemyTemplate, at);
        // Sizes through a lasting temporary change, as cards and skills change them.
        if (size != 0.1f)
            e->AddStatTemporaryModifier(&e->size, "test_size", size - 0.1f, kLargestStat, 0,
                                        kLargestStat, false, ModifierType::Flat, 1, nullptr);
        return e;
    }
};

TEST_F(TargetingTest, SortedSearchMatchesThePlainScanOnRandomLayouts) {
    SpawnEnemyBase({4, 0, 0});
    for (int layout = 0; layout < 12; ++layout) {
        const int count = 1 + layout * 9;
        for (int i = 0; i < count; ++i) {
            // Coarse positions and sizes in half the layouts give many exact ties.
            const bool coarse = layout % 2 == 0;
            Vector3 at = coarse ? Vector3{Coarse(-3, 3), Coarse(-1, 1), 0}
                                : Vector3{Uniform(-3, 3), Uniform(-1, 1), 0};
            Enemy* e = SpawnEnemy(at, coarse ? Coarse(0, 0.5f) : Uniform(0, 0.6f));
            e->SetTargetable(i % 5 != 3);
        }
        ExpectSameAnswers(battle->enemies, "layout " + std::to_string(layout));
        // Next frame, with a fresh index.
        Engine::Step(kFrame);
        ExpectSameAnswers(battle->enemies, "layout " + std::to_string(layout) + " next frame");
        std::vector<Unit*> all = battle->enemies;
        for (Unit* u : all)
            if (!u->IsBase()) static_cast<Character*>(u)->DespawnCharacter();
    }
}

// Between two searches of one frame, units move, grow, shrink, turn untargetable, die, join,
// come back, turn and change parents: each search sees the list exactly as it stands.
TEST_F(TargetingTest, ChangesInTheMiddleOfAFrameAreSeenByTheNextSearch) {
    SpawnEnemyBase({4, 0, 0});
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 60; ++i)
        enemies.push_back(SpawnEnemy({Uniform(-3, 3), Uniform(-1, 1), 0}, 0.1f));
    GameObject* home = enemies[0]->GetGameObject()->Parent();
    GameObject* holder = GameObject::Create("Holder", home);
    holder->GetTransform()->SetLocalPosition({0.5f, 0.25f, 0});
    for (int step = 0; step < 270; ++step) {
        Enemy* e = enemies[std::uniform_int_distribution<size_t>(0, enemies.size() - 1)(rng)];
        switch (step % 9) {
            case 0:  // walks a little
                e->GetTransform()->SetPosition(
                    e->GetTransform()->Position() +
                    Vector3{Uniform(-0.3f, 0.3f), Uniform(-0.1f, 0.1f), 0});
                break;
            case 1:  // jumps across the lane
                e->GetTransform()->SetPosition({Coarse(-3, 3), Coarse(-1, 1), 0});
                break;
            case 2:  // grows (reach and size), then later shrinks back
                e->ScaleOverTime("test_grow", step % 2 ? 0.4f : -0.05f, 5, ModifierType::Flat);
                break;
            case 3:
                e->SetTargetable(!e->IsTargetable());
                break;
            case 4:  // dies and is replaced by a newcomer
                if (!e->isDeath) {
                    e->Die();
                    enemies.erase(std::find(enemies.begin(), enemies.end(), e));
                    enemies.push_back(
                        SpawnEnemy({Uniform(-3, 3), Uniform(-1, 1), 0}, Coarse(0, 0.4f)));
                }
                break;
            case 5:  // scaled: the centre moves with the body
                e->GetTransform()->SetLocalScale({Uniform(0.5f, 2), Uniform(0.5f, 2), 1});
                break;
            case 6:  // a side's list changed by hand: taken out and put back at the end
                battle->enemies.Remove(e);
                battle->enemies.push_back(e);
                break;
            case 7:  // turned about its feet: the centre swings with it
                e->GetTransform()->SetLocalRotation(Coarse(-90, 90));
                break;
            case 8:  // carried to another parent, its local place kept (so its world one moves)
                e->GetGameObject()->SetParent(
                    e->GetGameObject()->Parent() == holder ? home : holder, false);
                break;
        }
        ExpectSameAnswers(battle->enemies, "step " + std::to_string(step));
        if (step % 40 == 39) Engine::Step(kFrame);
        // A holder moved between frames carries its units with it.
        if (step % 40 == 39) holder->GetTransform()->SetLocalPosition({Uniform(-1, 1), 0.25f, 0});
    }
}

// The index is kept from frame to frame; what moves a centre without a move of its unit's own
// transform (the parts between the unit and its centre, the transforms above the unit, the
// centre's object ending) is still seen, in the same frame and in the next.
TEST_F(TargetingTest, TheIndexKeptBetweenFramesSeesChangesAroundTheUnits) {
    SpawnEnemyBase({4, 0, 0});
    std::vector<Enemy*> enemies;
    for (int i = 0; i < 40; ++i)
        enemies.push_back(SpawnEnemy({Uniform(-3, 3), Uniform(-1, 1), 0}, Coarse(0, 0.4f)));
    GameObject* home = enemies[0]->GetGameObject()->Parent();
    auto partsOf = [](Enemy* e) { return e->center->GetTransform()->Parent(); };
    for (int step = 0; step < 120; ++step) {
        Enemy* e = enemies[std::uniform_int_distribution<size_t>(0, enemies.size() - 1)(rng)];
        switch (step % 6) {
            case 0:  // the centre's own point moved
                if (e->center)
                    e->center->GetTransform()->SetLocalPosition({Uniform(-0.5f, 0.5f), 0.3f, 0});
                break;
            case 1:  // the parts holding the centre moved
                if (e->center)
                    partsOf(e)->SetLocalPosition({Uniform(-0.5f, 0.5f), Uniform(-0.2f, 0.2f), 0});
                break;
            case 2:  // the transform all units hang under moved
                home->GetTransform()->SetLocalPosition({Coarse(-1, 1), Coarse(-0.5f, 0.5f), 0});
                break;
            case 3:  // the centre's object ended: the unit's own place stands for it
                if (e->center) DestroyImmediate(e->center->GetGameObject());
                break;
            case 4:  // the centre's point carried to the unit's own object
                if (e->center) e->center->GetGameObject()->SetParent(e->GetGameObject(), false);
                break;
            case 5:  // an object of no unit ended
                DestroyImmediate(GameObject::Create("Spark"));
                break;
        }
        ExpectTrueCentres(battle->enemies, step);
        ExpectSameAnswers(battle->enemies, "step " + std::to_string(step));
        Engine::Step(kFrame);
        ExpectSameAnswers(battle->enemies, "step " + std::to_string(step) + ", next frame");
    }
}

// Empty entries, a unit twice in one list, and the list emptied: nothing chosen that the plain
// rule would not choose.
TEST_F(TargetingTest, OddListsAnswerLikeThePlainScan) {
    UnitList list;
    EXPECT_EQ(list.FindNearest({0, 0, 0}, 0, true), nullptr);
    Enemy* a = SpawnEnemy({1, 0, 0}, 0.1f);
    Enemy* b = SpawnEnemy({-1, 0, 0}, 0.1f);
    list.push_back(nullptr);
    list.push_back(a);
    list.push_back(b);
    list.push_back(a);
    // Equally far: the later entry, which is `a` again.
    EXPECT_EQ(list.FindNearest({0, 0, 0}, 0, true), a);
    ExpectSameAnswers(list, "odd list");
    a->GetTransform()->SetPosition({0.5f, 0, 0});
    ExpectSameAnswers(list, "odd list after a move");
    list.Remove(a);
    EXPECT_EQ(list.size(), 2u);
    EXPECT_EQ(list.FindNearest({0.9f, 0, 0}, 0, true), b);
    list.clear();
    EXPECT_EQ(list.FindNearest({0, 0, 0}, 0, true), nullptr);
}

// A unit destroyed while listed leaves every list; a list destroyed first leaves its units
// unharmed.
TEST_F(TargetingTest, UnitsAndListsOutliveEachOther) {
    Enemy* a = SpawnEnemy({1, 0, 0}, 0.1f);
    {
        UnitList gone;
        gone.push_back(a);
    }
    a->GetTransform()->SetPosition({2, 0, 0});
    ASSERT_TRUE(battle->enemies.Contains(a));
    Destroy(a->GetGameObject());
    Engine::Step(kFrame);
    EXPECT_FALSE(battle->enemies.Contains(a));
    EXPECT_EQ(battle->enemies.FindNearest({0, 0, 0}, 0, true), nullptr);
}
}  // namespace
