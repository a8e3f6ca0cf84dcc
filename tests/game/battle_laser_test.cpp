// The laser kit: the electric line's frames and its clearing on game time, the gun's rate and
// ammunition, aiming, and the beam's fixed-step flight with its edge collider, widening,
// removal and narrowing.
#include <cmath>

#include "battle/laser/BeamStatic.h"
#include "battle/laser/Effect.h"
#include "battle/laser/LazeGun.h"
#include "battle/laser/LineCtrller.h"
#include "core/game/GameController.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/FixedUpdate.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteRenderer.h"
#include "support/EngineTest.h"

namespace {
using Entities::Bullets::BeamStatic;
using Entities::Guns::Gun;
using Entities::Guns::LazeGun;

// Drives the laser kit on game time and checks what it leaves in the scene: line textures and
// points, bullets and ammunition, the gun's rotation, and the beam's tip, collider and pieces.
// LaserTest owns the templates that objects are spawned from, and BeamTest adds a wired gun and
// beam to it. Shoot creates a beam at once, but later frames move, widen and remove it, so the
// lengths of the runs between checks are part of each test. Several checks add up the runs before
// them.
class LaserTest : public EngineTest {
protected:
    std::vector<std::unique_ptr<GameObject>> templates;

    void TearDown() override {
        // Templates are freed only after the base teardown, so objects still alive during it never
        // refer to a freed template.
        EngineTest::TearDown();
        templates.clear();
    }
    // Takes ownership and returns a plain pointer that stays valid until TearDown.
    GameObject* Keep(std::unique_ptr<GameObject> t) {
        templates.push_back(std::move(t));
        return templates.back().get();
    }
    size_t RootsNamed(const std::string& name) const {
        size_t n = 0;
        // Objects marked for destruction can still be in the root list, so they are skipped;
        // children are not counted.
        for (GameObject* o : SceneManager::ActiveScene()->RootObjects())
            if (o->Name() == name && !o->IsPendingDestroy()) ++n;
        return n;
    }
};

TEST_F(LaserTest, TheElectricLineStepsItsFramesTwentyTimesASecond) {
    GameObject* o = GameObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    // The controller picks up the line renderer on its own object as it is added, so the renderer
    // has to be there first.
    auto* ctrl = o->AddComponent<LineCtrller>();
    ctrl->textures = {"f0", "f1", "f2", "f3"};
    ASSERT_EQ(ctrl->lineRenderer.Get(), line);
    std::vector<std::string> shown;
    for (int i = 0; i < 5; ++i) {
        // A step of 0.05 s is one twentieth of a second, so each moves on one texture. The first
        // one shown is f1 because the index leaves f0 before the first check, and after f3 it
        // wraps round.
        Engine::Step(0.05);
        shown.push_back(line->material.mainTexture);
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"f1", "f2", "f3", "f0", "f1"}));
    // Half a frame's time changes nothing.
    Engine::Step(0.025);
    EXPECT_EQ(line->material.mainTexture, "f1");
}

class LineClearTest : public LaserTest, public ::testing::WithParamInterface<bool> {};

// With the main scene's game controller the line waits on it; without one, by itself.
TEST_P(LineClearTest, TheElectricLineClearsAfterItsGameTimeAndNotWhilePaused) {
    if (GetParam()) GameObject::Create("GameController")->AddComponent<GameController>();
    GameObject* o = GameObject::Create("Line");
    auto* line = o->AddComponent<LineRenderer>();
    auto* ctrl = o->AddComponent<LineCtrller>();
    // An empty path is accepted and draws nothing.
    ctrl->SpawnLineElectric({});
    EXPECT_EQ(line->PositionCount(), 0);
    ctrl->SpawnLineElectric({{0, 0, 0}, {1, 0, 0}, {2, 1, 0}});
    EXPECT_EQ(line->PositionCount(), 3);
    // The line lasts 0.3 s of game time: 0.25 s is not enough, the paused second adds nothing, and
    // the last 0.1 s brings it to 0.35 s.
    RunSeconds(0.25);
    EXPECT_EQ(line->PositionCount(), 3);
    Time::SetTimeScale(0);
    RunSeconds(1);
    EXPECT_EQ(line->PositionCount(), 3);
    Time::SetTimeScale(1);
    RunSeconds(0.1);
    EXPECT_EQ(line->PositionCount(), 0);
    // A newer line drawn before the first one's clearing keeps its own 0.3 s.
    ctrl->SpawnLineElectric({{0, 0, 0}, {1, 0, 0}});
    // At 0.4 s the first line's time is over, but the second is only 0.2 s old and must stay; 0.15
    // s later it is 0.35 s old and gone.
    RunSeconds(0.2);
    ctrl->SpawnLineElectric({{0, 0, 0}, {3, 0, 0}});
    RunSeconds(0.2);
    EXPECT_EQ(line->PositionCount(), 2);
    RunSeconds(0.15);
    EXPECT_EQ(line->PositionCount(), 0);
    // Switched off with its object, a line does not come back with it.
    ctrl->SpawnLineElectric({{0, 0, 0}, {1, 0, 0}});
    // No frame runs between off and on, so the switch itself has to clear the points, not the
    // timed wait.
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_EQ(line->PositionCount(), 0);
    // The line must not create a game controller of its own when there is none.
    EXPECT_EQ(FindObjectOfType<GameController>() != nullptr, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Waits, LineClearTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "OnTheGame" : "ByItself"; });

TEST_F(LaserTest, AGunFiresAtItsRateWhileAmmunitionLasts) {
    auto bullet = GameObject::CreateTemplate("Bullet");
    GameObject* gunObject = GameObject::Create("Gun");
    // The sprite and the muzzle child come before the gun, which finds both as it is added; the
    // two checks below run before any frame.
    auto* sprite = gunObject->AddComponent<SpriteRenderer>();
    GameObject::Create("Muzzle", gunObject)->GetTransform()->SetLocalPosition({0.5f, 0, 0});
    auto* gun = gunObject->AddComponent<Gun>();
    ASSERT_NE(gun->Muzzle.Get(), nullptr);
    EXPECT_EQ(gun->rend.Get(), sprite);
    gun->bulletTemplate = bullet.get();
    gun->fireRate = 2;
    gun->maxAmmo = 3;
    // The remaining count is filled from maxAmmo, so this has to follow the change of maxAmmo.
    gun->ResetAmmo();
    std::vector<double> shots;
    for (int frame = 0; frame < 180; ++frame) {
        const int before = gun->ammoRemain;
        // Shoot is called every frame and the gun itself turns down calls that come too early or
        // without ammunition; a drop in ammoRemain marks a real shot. At a rate of 2 the shots are
        // 0.5 s apart, give or take the frame they fall on.
        gun->Shoot();
        if (gun->ammoRemain < before) shots.push_back(Time::GameTime());
        Engine::Step(kFrame);
    }
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_NEAR(shots[1] - shots[0], 0.5, kFrame + 1e-6);
    EXPECT_NEAR(shots[2] - shots[1], 0.5, kFrame + 1e-6);
    EXPECT_EQ(RootsNamed("Bullet"), 3u);
    gun->ResetAmmo();
    gun->Shoot();
    EXPECT_EQ(gun->ammoRemain, 2);
    // One shot from a full 3 left 2, and adding ammunition gives 5, so the sum is not capped at
    // maxAmmo.
    gun->AddAmmo();
    EXPECT_EQ(gun->ammoRemain, 5);
    // Bullets leave from the muzzle.
    for (GameObject* o : SceneManager::ActiveScene()->RootObjects())
        if (o->Name() == "Bullet") EXPECT_FLOAT_EQ(o->GetTransform()->Position().x, 0.5f);
}

TEST_F(LaserTest, AimingTurnsTheGunAndFlipsItsSpriteWhenItDoesNotPointRight) {
    GameObject* gunObject = GameObject::Create("Gun");
    auto* sprite = gunObject->AddComponent<SpriteRenderer>();
    auto* gun = gunObject->AddComponent<Gun>();
    struct Case {
        Vector2 direction;
        float rotation;
        bool flipped;
    };
    // Straight up has x = 0, which counts as not pointing right, so the sprite flips. The 45
    // degree case has to stay last, because the checks after the loop expect that rotation.
    for (const Case& c : {Case{{2, 0}, 0, false}, Case{{-1, 0}, 180, true}, Case{{0, 3}, 90, true},
                          Case{{1, 1}, 45, false}}) {
        gun->Aim(c.direction);
        EXPECT_NEAR(gunObject->GetTransform()->Rotation(), c.rotation, 1e-3f);
        EXPECT_EQ(sprite->flipY, c.flipped);
    }
    // A direction of no length leaves everything as it was.
    gun->Aim({0, 0});
    // Taken as a real direction this would turn the gun to 0, so staying at 45 shows that tiny
    // lengths count as none.
    gun->Aim({1e-6f, 0});
    EXPECT_NEAR(gunObject->GetTransform()->Rotation(), 45, 1e-3f);
}

// The gun is never turned and sits at the origin, so beams fly along positive x and the tip's x is
// the distance flown.
class BeamTest : public LaserTest {
protected:
    LazeGun* gun = nullptr;
    BeamStatic* beam = nullptr;
    const float width = 0.2f;

    void SetUp() override {
        LaserTest::SetUp();
        auto lineTemplate = GameObject::CreateTemplate("BeamLine");
        // The template's width is the full width a beam opens to; a spawned line starts from 0.
        lineTemplate->AddComponent<LineRenderer>()->startWidth = width;
        lineTemplate->AddComponent<EdgeCollider2D>()->isTrigger = true;
        GameObject* lineT = Keep(std::move(lineTemplate));
        GameObject* startT = Keep(MakeEnd("BeamStart"));
        GameObject* endT = Keep(MakeEnd("BeamEnd"));
        GameObject* gunObject = GameObject::Create("LazeGun");
        GameObject::Create("Muzzle", gunObject);
        // Nothing hands the beam to the gun, so it has to be a child of the gun's object for the
        // gun to find it.
        GameObject* beamObject = GameObject::Create("Beam", gunObject);
        beam = beamObject->AddComponent<BeamStatic>();
        beam->beamLineRendererTemplate = lineT;
        beam->beamStartTemplate = startT;
        beam->beamEndTemplate = endT;
        beam->textureLengthScale = 2;
        gun = gunObject->AddComponent<LazeGun>();
        gun->beamSpeed = 10;
        gun->fireRate = 1;
        // Its first frame detaches the beam from the gun.
        Engine::Step(kFrame);
    }
    static std::unique_ptr<GameObject> MakeEnd(const char* name) {
        auto t = GameObject::CreateTemplate(name);
        t->AddComponent<Entities::Effect>();
        t->AddComponent<ParticleEmitter>();
        return t;
    }
};

TEST_F(BeamTest, ABeamFiredRightGoesOnceItsTipPassesTwenty) {
    // With no parent, the beam object no longer moves or turns with the gun.
    EXPECT_EQ(beam->GetGameObject()->Parent(), nullptr);
    gun->Shoot();
    ASSERT_TRUE(beam->beam);
    LineRenderer* line = beam->line.Get();
    EXPECT_FLOAT_EQ(line->startWidth, 0);
    // A negative value means the beam is still there and keeps the loop going; the frame limit
    // ends it if the beam never goes.
    double removedAt = -1;
    for (int frame = 0; frame < 200 && removedAt < 0; ++frame) {
        Engine::Step(kFrame);
        if (!beam->beam) removedAt = Time::GameTime();
    }
    // A tip at speed 10 needs 2.0 s to pass 20. One frame is taken off because SetUp already ran
    // one before the shot.
    EXPECT_NEAR(removedAt - kFrame, 2.0, 0.05);
    EXPECT_GT(beam->end.x, 20);
}

TEST_F(BeamTest, TheBeamWidensTracksItsTipAndTouchesWhatItReaches) {
    GameObject* box = GameObject::Create("Box");
    box->GetTransform()->SetPosition({5, 0, 0});
    auto* boxCollider = box->AddComponent<Collider2D>();
    boxCollider->size = {0.5f, 0.5f};
    gun->Shoot();
    LineRenderer* line = beam->line.Get();
    EdgeCollider2D* edge = beam->beamCollider.Get();
    ASSERT_NE(edge, nullptr);
    // Widening is over within 0.12 s, so the line has the template's width by now.
    RunSeconds(0.12);
    EXPECT_FLOAT_EQ(line->startWidth, width);
    RunSeconds(0.18);
    // About 3 units out: the tip, the line, the collider and the end effect agree.
    EXPECT_NEAR(beam->end.x, 3, 0.25f);
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->positions[1], (Vector3{beam->end.x, beam->end.y, 0}));
    EXPECT_NEAR(edge->Shape().points.back().x, beam->end.x, 1e-4f);
    EXPECT_NEAR(beam->beamEnd->GetTransform()->Position().x, beam->end.x, 1e-4f);
    // The texture repeats by length over textureLengthScale: about 3 / 2 = 1.5 here.
    EXPECT_NEAR(line->material.mainTextureScale.x, beam->end.x / 2, 1e-3f);
    EXPECT_LT(line->material.mainTextureOffset.x, 0);
    // The box starts at x = 4.75. The tip is near 3 now and near 6 after another 0.3 s, so contact
    // comes from the beam's growth alone.
    EXPECT_FALSE(edge->IsTouching(*boxCollider));
    RunSeconds(0.3);
    EXPECT_TRUE(edge->IsTouching(*boxCollider));
}

TEST_F(BeamTest, ARemovedBeamDropsItsColliderThenNarrowsAway) {
    gun->Shoot();
    RunSeconds(0.5);
    GameObject* lineObject = beam->beam.Get();
    EdgeCollider2D* edge = beam->beamCollider.Get();
    LineRenderer* line = beam->line.Get();
    // RemoveBeam empties the beam's own reference at once, so the pieces are noted beforehand; a
    // Ref turns false once its object is destroyed.
    Ref<GameObject> start = beam->beamStart, end = beam->beamEnd, kept = lineObject;
    beam->RemoveBeam();
    EXPECT_FALSE(beam->beam);
    // A second removal must do nothing, neither restarting the narrowing nor cutting it short.
    beam->RemoveBeam();
    // The pieces go in turn: at 0.05 s the collider is still on and the line part narrowed, at
    // 0.13 s the start effect is gone but the line object remains, and at 0.25 s the line and the
    // end effect are gone too.
    RunSeconds(0.05);
    EXPECT_TRUE(edge->Enabled());
    EXPECT_GT(line->startWidth, 0);
    EXPECT_LT(line->startWidth, width);
    RunSeconds(0.08);
    EXPECT_FALSE(start);
    EXPECT_TRUE(kept);
    RunSeconds(0.12);
    EXPECT_FALSE(kept);
    EXPECT_FALSE(end);
}

TEST_F(BeamTest, FiringAgainWhileABeamNarrowsLeavesNothingBehind) {
    // The high rate lets the second shot through only 0.25 s after the first, while the first beam
    // is still narrowing.
    gun->fireRate = 100;
    gun->Shoot();
    RunSeconds(0.2);
    Ref<GameObject> first = beam->beam;
    beam->RemoveBeam();
    RunSeconds(0.05);
    gun->Shoot();
    Ref<GameObject> second = beam->beam;
    RunSeconds(0.1);
    // The second beam's own removal stops the first one's narrowing: its pieces go at once.
    beam->RemoveBeam();
    Engine::Step(kFrame);
    EXPECT_FALSE(first);
    RunSeconds(0.3);
    EXPECT_FALSE(second);
    // Pieces of either beam left under the beam object would show up as children here.
    EXPECT_EQ(beam->GetGameObject()->ChildCount(), 0u);
}

TEST_F(BeamTest, ABeamWithoutDirectionOrLineFiresNothing) {
    beam->SpawnBeam({0, 0}, {0, 0}, 10);
    EXPECT_FALSE(beam->beam);
    // The direction is valid this time, so only the missing line template can stop the beam.
    beam->beamLineRendererTemplate.Reset();
    beam->SpawnBeam({0, 0}, {1, 0}, 10);
    EXPECT_FALSE(beam->beam);
}
}  // namespace
