// The "laser-lab" scene as a person uses it: left alone it fires the laser and the prototype by
// itself; a click aims the laser at the pointer, fires it and sends the prototype's shots there;
// the space bar fires the laser too.
#include <cmath>

#include "battle/laser/BeamStatic.h"
#include "battle/laser/LaserLabScene.h"
#include "battle/laser/LazeGun.h"
#include "battle/prototype/NewProjectile.h"
#include "battle/prototype/ShooterFinal.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "support/EngineTest.h"

namespace {
using Entities::Bullets::BeamStatic;
using Entities::Guns::LazeGun;

class LaserLabTest : public EngineTest {
protected:
    LazeGun* gun = nullptr;
    BeamStatic* beam = nullptr;
    ShooterFinal* shooter = nullptr;

    void SetUp() override {
        EngineTest::SetUp();
        Input::Reset();
        LaserLabScene::Register();
        ASSERT_TRUE(SceneManager::LoadScene("laser-lab"));
        Engine::Step(kFrame);
        gun = FindObjectOfType<LazeGun>();
        beam = FindObjectOfType<BeamStatic>();
        shooter = FindObjectOfType<ShooterFinal>();
        ASSERT_NE(gun, nullptr);
        ASSERT_NE(beam, nullptr);
        ASSERT_NE(shooter, nullptr);
    }
    void TearDown() override {
        Input::Reset();
        EngineTest::TearDown();
    }
    size_t Prototypes() const {
        size_t n = 0;
        for (GameObject* o : SceneManager::ActiveScene()->RootObjects())
            if (o->GetComponent<NewProjectile>() && !o->IsPendingDestroy()) ++n;
        return n;
    }
};

TEST_F(LaserLabTest, LeftAloneBothFireByThemselves) {
    bool fired = false, shot = false;
    for (int i = 0; i < 60 * 3; ++i) {
        Engine::Step(kFrame);
        fired |= static_cast<bool>(beam->beam);
        shot |= Prototypes() > 0;
    }
    EXPECT_TRUE(fired);
    EXPECT_TRUE(shot);
}

TEST_F(LaserLabTest, AClickAimsAndFiresTheLaserAndSendsThePrototypeThere) {
    const Vector3 at{1.0f, 0.5f, 0};
    Input::SimulateClick(Canvas::WorldToCanvasPoint(at));
    Engine::Step(kFrame);
    ASSERT_TRUE(beam->beam);
    const Vector2 from = gun->Position();
    const float expected = std::atan2(at.y - from.y, at.x - from.x) * 180 / 3.14159265f;
    EXPECT_NEAR(gun->GetTransform()->Rotation(), expected, 0.5f);
    EXPECT_NEAR(shooter->target->Position().x, at.x, 0.01f);
    EXPECT_NEAR(shooter->target->Position().y, at.y, 0.01f);
    // The beam flies off towards the click; the gun stays where it is.
    RunSeconds(0.2);
    EXPECT_GT(beam->end.x, from.x + 1);
    EXPECT_LT(beam->end.y, gun->GetTransform()->Position().y);
}

TEST_F(LaserLabTest, TheSpaceBarFiresTheLaser) {
    ASSERT_FALSE(beam->beam);
    const int ammo = gun->ammoRemain;
    Input::SimulateKey(Key::Space);
    Engine::Step(kFrame);
    EXPECT_TRUE(beam->beam);
    EXPECT_EQ(gun->ammoRemain, ammo - 1);
}
}  // namespace
