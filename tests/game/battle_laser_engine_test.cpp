// The engine pieces the laser kit stands on: fixed-step updates on game time, and edge colliders
// that turn with their object against circles, boxes, points and other edges.
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedUpdate.h"
#include "support/EngineTest.h"

namespace {
// Checks two engine pieces: how many fixed steps come out of a stretch of game time, counted by a
// behaviour that does nothing else, and what a turned edge collider touches. The step tests run
// frames at several time scales and compare running totals, so each expected count builds on the
// one before. The collider test runs no frames and asks for shapes and contacts directly after
// placing the objects.
class Stepper : public FixedBehaviour {
public:
    int steps = 0;

protected:
    void FixedTick() override { ++steps; }
};

class FixedStepTest : public EngineTest {
protected:
    void TearDown() override {
        // The fixed step is static state shared by all tests, so it is put back here even when a
        // test changed it or failed midway.
        FixedTime::SetFixedDeltaTime(0.02f);
        EngineTest::TearDown();
    }
};

TEST_F(FixedStepTest, StepsFollowGameTimeAtTheFixedRate) {
    auto* s = GameObject::Create("Stepper")->AddComponent<Stepper>();
    RunSeconds(1);
    // One second at 0.02 s a step is 1 / 0.02 = 50 steps; the tolerance covers where frames fall
    // against steps.
    EXPECT_NEAR(s->steps, 50, 1);
    Time::SetTimeScale(0);
    RunSeconds(1);
    EXPECT_NEAR(s->steps, 50, 1);
    Time::SetTimeScale(2);
    RunSeconds(1);
    // At double speed a second of frames is two of game time, so 100 steps join the 50 from before
    // the pause.
    EXPECT_NEAR(s->steps, 150, 2);
    // Disabled or inactive behaviours get no steps.
    Time::SetTimeScale(1);
    s->SetEnabled(false);
    const int held = s->steps;
    RunSeconds(0.5);
    EXPECT_EQ(s->steps, held);
    // A refused value returns false and must leave the old step in place.
    EXPECT_FALSE(FixedTime::SetFixedDeltaTime(0));
    EXPECT_FALSE(FixedTime::SetFixedDeltaTime(-1));
    EXPECT_FLOAT_EQ(FixedTime::FixedDeltaTime(), 0.02f);
    // A slow frame makes at most the maximum's worth of steps.
    s->SetEnabled(true);
    const int before = s->steps;
    Engine::Step(5.0);
    // Uncapped, a 5 s frame would owe 250 steps. The extra 1 allows for time left over from
    // earlier frames.
    EXPECT_LE(s->steps - before, static_cast<int>(FixedTime::MaximumDeltaTime() / 0.02f) + 1);
}

TEST_F(FixedStepTest, AnEngineResetLeavesStepsWorking) {
    // This stepper puts the stepping to use before the reset; only the one made afterwards is
    // counted, with 0.2 / 0.02 = 10 steps.
    GameObject::Create("Stepper")->AddComponent<Stepper>();
    RunSeconds(0.2);
    Engine::Reset();
    auto* again = GameObject::Create("Stepper")->AddComponent<Stepper>();
    RunSeconds(0.2);
    EXPECT_NEAR(again->steps, 10, 1);
}

class EdgeColliderTest : public EngineTest {};

TEST_F(EdgeColliderTest, TurnsWithItsObjectAndTouchesWhatCrossesIt) {
    GameObject* o = GameObject::Create("Edge");
    o->GetTransform()->SetPosition({1, 1, 0});
    o->GetTransform()->SetRotation(90);
    auto* edge = o->AddComponent<EdgeCollider2D>();
    ASSERT_TRUE(edge->SetPoints({{0, 0}, {2, 0}}));
    // One point makes no edge, so the call is refused and the two points set before must survive
    // it, as the shape below shows.
    EXPECT_FALSE(edge->SetPoints({{0, 0}}));
    // Turned a quarter: from (1, 1) up to (1, 3).
    WorldShape s = edge->Shape();
    ASSERT_EQ(s.points.size(), 2u);
    EXPECT_NEAR(s.points[1].x, 1, 1e-5f);
    EXPECT_NEAR(s.points[1].y, 3, 1e-5f);

    auto circle = [](Vector2 at, float r) {
        GameObject* c = GameObject::Create("Circle");
        c->GetTransform()->SetPosition({at.x, at.y, 0});
        auto* col = c->AddComponent<Collider2D>();
        col->shape = ColliderShape::Circle;
        col->radius = r;
        return col;
    };
    // The shape is left at its default, so this helper relies on a new Collider2D being a box.
    auto box = [](Vector2 at, Vector2 size) {
        GameObject* b = GameObject::Create("Box");
        b->GetTransform()->SetPosition({at.x, at.y, 0});
        auto* col = b->AddComponent<Collider2D>();
        col->size = size;
        return col;
    };
    auto other = [](Vector2 a, Vector2 b) {
        auto* col = GameObject::Create("Other")->AddComponent<EdgeCollider2D>();
        col->SetPoints({a, b});
        return col;
    };
    struct Case {
        const char* name;
        Collider2D* collider;
        bool touches;
    };
    // The edge runs along x = 1 from y 1 to 3. The circle beside it is 0.5 away with radius 0.1,
    // the one past the end is 0.3 beyond the tip with radius 0.2, and the box over the tip spans y
    // 2.85 to 3.05.
    for (const Case& c : {Case{"circle on it", circle({1, 2}, 0.1f), true},
                          Case{"circle beside", circle({1.5f, 2}, 0.1f), false},
                          Case{"circle past the end", circle({1, 3.3f}, 0.2f), false},
                          Case{"box over the tip", box({1, 2.95f}, {0.2f, 0.2f}), true},
                          Case{"box away", box({3, 3}, {0.5f, 0.5f}), false},
                          Case{"crossing edge", other({0, 2}, {2, 2}), true},
                          Case{"parallel edge", other({2, 1}, {2, 3}), false}}) {
        // Contact has to be symmetric, so each pair is asked from both sides.
        EXPECT_EQ(edge->IsTouching(*c.collider), c.touches) << c.name;
        EXPECT_EQ(c.collider->IsTouching(*edge), c.touches) << c.name;
    }
    EXPECT_TRUE(edge->OverlapPoint({1, 2.5f}));
    EXPECT_FALSE(edge->OverlapPoint({1.1f, 2.5f}));
    // A rounded edge reaches further.
    Collider2D* parallel = other({2, 1}, {2, 3});
    // The two edges lie 1 unit apart: 0.6 falls short of the gap and 1.0 covers it.
    edge->edgeRadius = 0.6f;
    EXPECT_FALSE(edge->IsTouching(*parallel));
    edge->edgeRadius = 1.0f;
    EXPECT_TRUE(edge->IsTouching(*parallel));
    auto found = Physics2D::OverlapCircle({1, 1.5f}, 0.05f);
    EXPECT_NE(std::find(found.begin(), found.end(), edge), found.end());
}
}  // namespace
