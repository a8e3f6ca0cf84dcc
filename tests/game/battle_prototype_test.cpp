// The projectile prototype: the shooter's rate, flights to the right, left and straight up that
// end within their destruction distance, the arc and its shadow; and the keyframe curves the
// prototype and the zigzag projectile fly by.
#include <cmath>

#include "battle/prototype/NewProjectile.h"
#include "battle/prototype/ProjectileVisual.h"
#include "battle/prototype/ShooterFinal.h"
#include "engine/animation/AnimationCurve.h"
#include "support/EngineTest.h"

namespace {
class PrototypeTest : public EngineTest {
protected:
    std::unique_ptr<GameObject> projectileTemplate;
    ShooterFinal* shooter = nullptr;
    Transform* target = nullptr;
    // Every projectile shot so far, and the closest each came to the target before it went.
    std::vector<Ref<NewProjectile>> shots;

    void Build(Vector3 from, Vector3 to, float shootRate) {
        projectileTemplate = GameObject::CreateTemplate("Shot");
        auto* p = projectileTemplate->AddComponent<NewProjectile>();
        auto* visual = projectileTemplate->AddComponent<ProjectileVisual>();
        visual->projectile = p;
        visual->projectileVisual =
            GameObject::Create("Sprite", projectileTemplate.get())->GetTransform();
        visual->projectileShadow =
            GameObject::Create("Shadow", projectileTemplate.get())->GetTransform();
        p->projectileVisual = visual;
        target = GameObject::Create("Target")->GetTransform();
        target->SetPosition(to);
        GameObject* s = GameObject::Create("Shooter");
        s->GetTransform()->SetPosition(from);
        shooter = s->AddComponent<ShooterFinal>();
        shooter->projectileTemplate = projectileTemplate.get();
        shooter->target = target;
        shooter->shootRate = shootRate;
        shooter->projectileMaxMoveSpeed = 4;
        shooter->projectileMaxHeight = 0.5f;
        shooter->trajectoryAnimationCurve =
            AnimationCurve({{0, 0, 4, 4}, {0.5f, 1, 0, 0}, {1, 0, -4, -4}});
        shooter->axisCorrectionAnimationCurve = AnimationCurve::Linear(0, 0, 1, 1);
        shooter->projectileSpeedAnimationCurve = AnimationCurve::Constant(1);
    }
    // Steps frames, noting every new projectile.
    void Run(double seconds) {
        int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            Engine::Step(kFrame);
            for (GameObject* o : SceneManager::ActiveScene()->RootObjects())
                if (auto* p = o->GetComponent<NewProjectile>(); p && !o->IsPendingDestroy()) {
                    bool known = false;
                    for (auto& r : shots) known |= r.Get() == p;
                    if (!known) shots.emplace_back(p);
                }
        }
    }
    size_t Alive() const {
        size_t n = 0;
        for (auto& r : shots) n += r ? 1 : 0;
        return n;
    }
};

TEST_F(PrototypeTest, OneShotPerShootRateSecondsEachEndingWithinItsDistance) {
    Build({0, 0, 0}, {3, 0, 0}, 1);
    // Shots at the first frame and then about every second (the timer counts down in frames).
    Run(3.3);
    EXPECT_EQ(shots.size(), 4u);
    // The flight takes about 0.75 s: only the latest one is still out.
    EXPECT_EQ(Alive(), 1u);
    shooter->SetEnabled(false);
    Run(1.5);
    EXPECT_EQ(Alive(), 0u);
}

TEST_F(PrototypeTest, FlightsToTheLeftAndStraightUpReachTheirTargets) {
    struct Case {
        const char* name;
        Vector3 to;
    };
    for (const Case& c : {Case{"left", {-3, 0.5f, 0}}, Case{"up", {0.2f, 3, 0}},
                          Case{"down-left", {-0.5f, -3, 0}}}) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        shots.clear();
        Build({0, 0, 0}, c.to, 100);
        // A small destruction distance shows that the flight really gets there.
        projectileTemplate->GetComponent<NewProjectile>()->distanceToTargetToDestroyProjectile =
            0.1f;
        Engine::Step(kFrame);
        Run(0.02);
        ASSERT_EQ(shots.size(), 1u);
        NewProjectile* p = shots[0].Get();
        float closest = 1e9f;
        bool finite = true;
        for (int i = 0; i < 300 && shots[0]; ++i) {
            Vector3 at = p->GetTransform()->Position();
            finite &= std::isfinite(at.x) && std::isfinite(at.y);
            closest = std::min(closest, Vector3::Distance(at, c.to));
            if (std::string(c.name) == "left" && i == 10) EXPECT_LT(p->GetProjectileMoveDir().x, 0);
            Engine::Step(kFrame);
        }
        EXPECT_TRUE(finite);
        EXPECT_FALSE(shots[0]) << "still flying, closest " << closest;
        // Within its distance and one step of the flight.
        EXPECT_LT(closest, 0.1f + 4 * kFrame + 0.01f);
    }
}

TEST_F(PrototypeTest, TheArcRisesOverTheLineAndTheShadowStaysNearTheGround) {
    Build({0, 0, 0}, {4, 0, 0}, 100);
    Engine::Step(kFrame);
    Run(0.02);
    ASSERT_EQ(shots.size(), 1u);
    NewProjectile* p = shots[0].Get();
    // Arc height: the horizontal distance times the shooter's height.
    EXPECT_FLOAT_EQ(p->trajectoryMaxRelativeHeight, 2);
    auto* visual = p->projectileVisual.Get();
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        Engine::Step(kFrame);
        highest = std::max(highest, p->GetTransform()->Position().y);
    }
    const Vector3 at = p->GetTransform()->Position();
    const Vector3 shadow = visual->projectileShadow->Position();
    EXPECT_GT(highest, 1);
    EXPECT_FLOAT_EQ(shadow.x, at.x);
    EXPECT_NEAR(shadow.y, p->GetNextYTrajectoryPosition() / 6, 1e-4f);
    EXPECT_LT(shadow.y, at.y);
}

TEST_F(PrototypeTest, ANonPositiveRateOrAMissingTemplateShootsNothing) {
    Build({0, 0, 0}, {3, 0, 0}, 0);
    Run(1);
    EXPECT_TRUE(shots.empty());
    Engine::Reset();
    shots.clear();
    Build({0, 0, 0}, {3, 0, 0}, 0.5f);
    shooter->projectileTemplate.Reset();
    Run(1);
    EXPECT_TRUE(shots.empty());
}

TEST(AnimationCurveTest, EvaluatesBetweenAndBeyondItsKeys) {
    AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(5), 4);
    EXPECT_FLOAT_EQ(line.Evaluate(std::nanf("")), 0);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
    EXPECT_FLOAT_EQ(AnimationCurve({{0.3f, 7, 0, 0}}).Evaluate(0.9f), 7);
    // Flat keys ease in and out: symmetric, a quarter of the way at about 16 %.
    AnimationCurve ease({{0, 0, 0, 0}, {1, 1, 0, 0}});
    EXPECT_FLOAT_EQ(ease.Evaluate(0.5f), 0.5f);
    EXPECT_NEAR(ease.Evaluate(0.25f), 0.15625f, 1e-6f);
    // An infinite slope holds the key's value: a step.
    AnimationCurve step({{0, 1, 0, INFINITY}, {1, 3, 0, 0}});
    EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
}

TEST(AnimationCurveTest, ReadsRecordsAndRefusesWhatIsNotACurve) {
    std::string error;
    auto hump = AnimationCurve::FromJson({{"keys", {{0, 0}, {0.5, 1}, {1, 0}}}}, error);
    ASSERT_TRUE(hump) << error;
    EXPECT_FLOAT_EQ(hump->Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(hump->Keys()[1].inTangent, 0);
    EXPECT_FLOAT_EQ(hump->Keys()[0].outTangent, 2);
    auto linear =
        AnimationCurve::FromJson({{"keys", {{1, 2}, {0, 0}}}, {"tangents", "linear"}}, error);
    ASSERT_TRUE(linear) << error;
    EXPECT_FLOAT_EQ(linear->Evaluate(0.25f), 0.5f);
    auto given = AnimationCurve::FromJson(nlohmann::json::array({{0, 0, 0, 3}, {1, 1}}), error);
    ASSERT_TRUE(given) << error;
    EXPECT_FLOAT_EQ(given->Keys()[0].outTangent, 3);
    for (const nlohmann::json& bad :
         {nlohmann::json::object(), nlohmann::json{{"keys", nlohmann::json::array()}},
          nlohmann::json{{"keys", {{0, "x"}}}},
          nlohmann::json{{"keys", {{0, 1}}}, {"tangents", "wavy"}}, nlohmann::json(3)}) {
        error.clear();
        EXPECT_FALSE(AnimationCurve::FromJson(bad, error)) << bad.dump();
        EXPECT_FALSE(error.empty()) << bad.dump();
    }
}
}  // namespace
