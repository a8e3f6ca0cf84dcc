// A new player's first battle with skill cards: three starter buttons in the HUD, Burn cast by a
// tap and Meteorite by a drag onto the lane, as a person plays them.
#include "battle/skills/SkillCardController.h"
#include "battle/skills/UseSkillCardButton.h"
#include "battle/units/Enemy.h"
#include "cards/skill/MeteoriteFallZone.h"
#include "cards/skill/SkillCardContent.h"
#include "engine/render/Camera.h"
#include "flow_fixture.h"

#include <set>

namespace {
class SkillCardFlowTest : public FlowTest {
protected:
    // Enemy fighters on the field now.
    std::vector<Enemy*> Enemies() const {
        std::vector<Enemy*> out;
        for (Unit* u : Battle()->enemies)
            if (auto* e = dynamic_cast<Enemy*>(u)) out.push_back(e);
        return out;
    }
    bool WaitForEnemies(double limit = 30) {
        for (double t = 0; t < limit; t += kFrame) {
            if (!Enemies().empty()) return true;
            Frames(1);
        }
        return false;
    }
    // The canvas point the main camera shows a world point at.
    static Vector2 CanvasOf(Vector3 world) { return Camera::Main()->WorldToScreenPoint(world); }
};

TEST_F(SkillCardFlowTest, ANewPlayerCastsBurnByATapAndMeteoriteByADragInTheFirstBattle) {
    Boot();
    ASSERT_TRUE(Click("StartButton"));
    Frames(2);
    for (const char* id : {"Burn", "Meteorite", "Heal"})
        EXPECT_NE(Input::FindUIObject(std::string("UseSkillCardButton_") + id), nullptr) << id;
    EXPECT_EQ(SkillCardController::Instance()->useSkillCardButtons.size(), 3u);
    ASSERT_TRUE(WaitForEnemies());

    // Burn: every enemy fighter takes 5 (50 % of a clubber's 10) at once and once a second.
    std::vector<Enemy*> burning = Enemies();
    std::vector<float> before;
    for (Enemy* e : burning) before.push_back(e->health.GetCurrentValue());
    ASSERT_TRUE(Click("UseSkillCardButton_Burn"));
    for (size_t i = 0; i < burning.size(); ++i)
        EXPECT_FLOAT_EQ(burning[i]->health.GetCurrentValue(), before[i] - 5);
    EXPECT_FALSE(Pressable("UseSkillCardButton_Burn"));

    // Meteorite: arm, then press on the lane where an enemy stands and lift there.
    Frames(300);
    ASSERT_TRUE(WaitForEnemies());
    Enemy* target = Enemies().front();
    // Aimed where it will be when the meteor lands 1.4 s later, at the pace it goes now.
    const Vector3 was = target->BottomPosition();
    Frames(6);
    Vector3 at = target->BottomPosition();
    at = at + (at - was) * static_cast<float>(1.45 / (6 * kFrame));
    std::vector<std::pair<Enemy*, float>> health;
    for (Enemy* e : Enemies()) health.emplace_back(e, e->health.GetCurrentValue());
    ASSERT_TRUE(Click("UseSkillCardButton_Meteorite"));
    auto* meteorite =
        Input::FindUIObject("UseSkillCardButton_Meteorite")->GetComponent<UseSkillCardButton>();
    EXPECT_TRUE(meteorite->canDrag);
    Input::SimulatePress(CanvasOf(at));
    Frames(1);
    EXPECT_TRUE(meteorite->isDragging);
    Input::SimulateRelease(CanvasOf(at));
    Frames(1);
    EXPECT_FALSE(meteorite->canDrag);
    EXPECT_EQ(meteorite->stackAmount, 0);
    // The fighters walk on while it falls; those whose bottom is in the blast while it is open
    // lose 30 (300 % of 10), the others nothing (the burn is over and no ally fights yet).
    MeteoriteFallZone* zone = FindObjectOfType<MeteoriteFallZone>();
    ASSERT_NE(zone, nullptr);
    std::set<Enemy*> inBlast;
    for (double t = 0; t < 2 && IsAlive(zone); t += kFrame) {
        Frames(1);
        if (!IsAlive(zone) || !zone->BlastOpen()) continue;
        for (auto [e, h] : health)
            if (!e->isDeath &&
                zone->capsuleCollider2D->IsTouching(*e->bottom->triggerReference->trigger.Get()))
                inBlast.insert(e);
    }
    EXPECT_FALSE(inBlast.empty());
    for (auto [e, h] : health) {
        if (e->isDeath) continue;
        EXPECT_FLOAT_EQ(h - e->health.GetCurrentValue(), inBlast.count(e) ? 30 : 0);
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
}
}  // namespace
