// Projectiles: every moving kind reaches its target and strikes once through the weapon's hit
// hooks; the arc, lob and laser follow their shapes and timings; targets above, below or at the
// muzzle, targets that die (or come back from the pool) in flight, ended battles, kinds that do
// not move, missing templates and pooled reuse.
#include <cmath>

#include "battle/projectiles/AoeProjectile.h"
#include "battle/projectiles/CurvedProjectile.h"
#include "battle/projectiles/LazeProjectile.h"
#include "battle/projectiles/NormalProjectile.h"
#include "battle/projectiles/ZikZakProjectile.h"
#include "battle/units/Character.h"
#include "battle/units/Enemy.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "battle_projectile_fixture.h"
#include "core/content/GameContent.h"
#include "engine/content/Content.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "game/content/GameContentLoader.h"

namespace {
using json = nlohmann::json;

// Every record names the fixture's "spark" effect and aims at the target's "Center" point. The
// keys in extra are merged last, so they add to these defaults and replace any of the same name.
json Shot(const std::string& name, const std::string& kind, json extra = json::object()) {
    json r = {{"name", name}, {"kind", kind}, {"hitVfx", "spark"}, {"targetUnitPointId", "Center"}};
    r.update(extra);
    return r;
}

// Rejects NaN as well as infinity, so a division by a zero distance shows up in whichever
// coordinate it reaches.
bool Finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// One moving kind with the numbers merged into its shot record. The expected time follows from
// those numbers and the 2 units between the fighters: Normal at speed 4 needs 2 / 4 = 0.5 s, and
// Laze lasts its own duration of 0.5 s.
struct KindCase {
    const char* kind;
    json numbers;
    // When the strike must land, in seconds after the launch, with a tolerance.
    double landsAt, tolerance;
};

// The fixture is already a gtest fixture, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ProjectileKindTest : public ProjectileFixture,
                           public ::testing::WithParamInterface<KindCase> {};

TEST_P(ProjectileKindTest, ReachesItsTargetStrikesOnceAndGoesBackToThePool) {
    const KindCase& c = GetParam();
    // Shots must be in the registry before MakeDuel builds the shooter, because the shooter's
    // record looks its projectile up by name.
    LoadShots({Shot("shot", c.kind, c.numbers)});
    Duel& d = MakeDuel("shot", {0, 0, 0}, {2, 0.3f, 0});
    d.point->Attack();
    ASSERT_EQ(LiveProjectiles().size(), 1u);
    // The pointer stays usable after the strike because a landed projectile is deactivated and
    // kept for reuse, not destroyed.
    Projectile* p = LiveProjectiles().front();
    const double launched = Time::GameTime();
    // Runs far past the latest landing time, so a second strike from the same flight would be
    // counted too.
    RunSeconds(3);
    ASSERT_EQ(d.hits, 1);
    EXPECT_NEAR(d.hitTimes[0] - launched, c.landsAt, c.tolerance);
    // The fighters start with 100 health and the weapon takes 10, so one strike leaves 90.
    EXPECT_FLOAT_EQ(d.target->health.GetCurrentValue(), 90);
    EXPECT_TRUE(LiveProjectiles().empty());
    // Back in the pool with nothing of its flight.
    EXPECT_FALSE(p->GetGameObject()->ActiveSelf());
    // A target or handler left behind would leak into the next launch of this object.
    EXPECT_EQ(p->UnitTarget(), nullptr);
    EXPECT_TRUE(p->onArrived.Empty());
    EXPECT_TRUE(Finite(p->GetTransform()->Position()));
}

// Curved is timed by its speed alone: at speed 1 the flight takes one second over any distance.
// ZikZak covers 2 units at speed 3 in about 0.66 s, with a wide tolerance for its bent path. The
// last argument names each case after its kind, so a failure shows which one broke.
INSTANTIATE_TEST_SUITE_P(Kinds, ProjectileKindTest,
                         ::testing::Values(KindCase{"Normal", {{"speed", 4}}, 0.5, 0.05},
                                           KindCase{"Curved", {{"speed", 1}}, 1.0, 0.02},
                                           KindCase{"Laze", {{"duration", 0.5}}, 0.5, 0.02},
                                           KindCase{"ZikZak", {{"speed", 3}}, 0.66, 0.25}),
                         [](const auto& info) { return std::string(info.param.kind); });

// Checks the arc as a parabola, y = 4 * h * t * (1 - t), with h = 1 over a range of 4. At x = 1, t
// is 0.25 and y is 4 * 0.25 * 0.75 = 0.75; at x = 2 it is the full 1, and x = 3 mirrors x = 1.
TEST_F(ProjectileFixture, TheArcPassesItsHeightAtTheMiddleAndQuarters) {
    LoadShots({Shot("arc", "Normal",
                    {{"speed", 1}, {"launchHeight", 1}, {"distanceFromCenterToTip", 0.01}})});
    // The shot point sits at the shooter's centre, the aim at the target's: both at height 0.
    Duel& d = MakeDuel("arc", {0, -0.25f, 0}, {4, -0.25f, 0});
    d.point->Attack();
    ASSERT_EQ(LiveProjectiles().size(), 1u);
    auto* p = dynamic_cast<NormalProjectile*>(LiveProjectiles().front());
    ASSERT_NE(p, nullptr);
    // The expected heights below hold only if both ends lie at 0, so this is checked before the
    // flight.
    EXPECT_FLOAT_EQ(p->startPos.y, 0);
    EXPECT_FLOAT_EQ(p->targetPos.y, 0);
    std::vector<Vector3> path;
    // The frame limit ends the loop if the shot never lands. Positions are noted only while the
    // projectile is active, which keeps its place after the return to the pool out of the path.
    while (d.hits == 0 && path.size() < 400) {
        Engine::Step(kFrame);
        if (p->GetGameObject()->ActiveSelf()) path.push_back(p->GetTransform()->Position());
    }
    ASSERT_EQ(d.hits, 1);
    // Frames seldom fall exactly on the wanted x, so the closest sample is used. Checking its x
    // first makes sure that the height is compared at the right place.
    for (auto [x, y] : {std::pair{1.0f, 0.75f}, {2.0f, 1.0f}, {3.0f, 0.75f}}) {
        const Vector3* nearest = &path.front();
        for (const Vector3& v : path)
            if (std::fabs(v.x - x) < std::fabs(nearest->x - x)) nearest = &v;
        EXPECT_NEAR(nearest->x, x, 0.01f);
        EXPECT_NEAR(nearest->y, y, 0.01f) << "at x = " << x;
    }
}

// The aim must move with the target during the flight; a shot aimed once at launch would still
// have targetPos.x at 2.
TEST_F(ProjectileFixture, TheArcFollowsAWalkingTargetAndArrivesOnce) {
    LoadShots({Shot("arc", "Normal", {{"speed", 2}, {"launchHeight", 0.5}})});
    Duel& d = MakeDuel("arc", {0, 0, 0}, {2, 0, 0});
    d.point->Attack();
    ASSERT_EQ(LiveProjectiles().size(), 1u);
    auto* p = dynamic_cast<NormalProjectile*>(LiveProjectiles().front());
    for (int i = 0; i < 30; ++i) {
        // The target moves before the step, so that frame's update sees the new place. The last
        // move has i = 29, which puts it at 2 + 29 * 0.02 = 2.58, the aim expected at the end.
        d.target->GetTransform()->SetPosition({2 + i * 0.02f, 0, 0});
        Engine::Step(kFrame);
    }
    RunSeconds(2);
    EXPECT_EQ(d.hits, 1);
    EXPECT_NEAR(p->targetPos.x, 2.58f, 0.001f);
}

TEST_F(ProjectileFixture, TheLobLandsOnTimeWhateverTheDistanceAndEachTakesItsOwnPath) {
    LoadShots({Shot("lob", "Curved", {{"speed", 1}, {"launchHeight", 0.5}})});
    // Both references stay valid as more duels are made, because the fixture keeps each Duel in
    // its own allocation. The second pair stands 2 units higher, and the two distances, 1 and 6,
    // must give the same flight time.
    Duel& near = MakeDuel("lob", {0, 0, 0}, {1, 0, 0});
    Duel& far = MakeDuel("lob", {0, 2, 0}, {6, 2, 0});
    near.point->Attack();
    far.point->Attack();
    auto shots = LiveProjectiles();
    ASSERT_EQ(shots.size(), 2u);
    // Children come in the order they were added, so the first entry is the near shooter's lob.
    auto* a = dynamic_cast<CurvedProjectile*>(shots[0]);
    // The aim is fixed at the launch: the target stepping aside is not followed.
    far.target->GetTransform()->SetPosition({7, 2, 0});
    RunSeconds(1.2);
    ASSERT_EQ(near.hits, 1);
    ASSERT_EQ(far.hits, 1);
    // The hit times are read as flight times with no launch time taken off, which needs the game
    // clock to be near zero when the lobs are fired.
    EXPECT_NEAR(near.hitTimes[0], 1.0, 0.02);
    EXPECT_NEAR(far.hitTimes[0], 1.0, 0.02);
    // A second lob at the same target bends by another random amount.
    const Vector3 firstBend = a->curvedStartPoint;
    // The pool may hand out the same object again, and this launch then overwrites its bend; that
    // is why firstBend was copied beforehand. Both earlier lobs have landed, so the new one is the
    // only live projectile.
    near.point->Attack();
    auto* b = dynamic_cast<CurvedProjectile*>(LiveProjectiles().front());
    EXPECT_NE(b->curvedStartPoint, firstBend);
    EXPECT_EQ(b->curveEndPoint, a->curveEndPoint);
}

// The beam's width rises in a straight line to half of laserWidth at mid-duration and falls back
// the same way; damage waits for the end of the duration.
TEST_F(ProjectileFixture, TheLaserWidensToHalfAndNarrowsThenStrikesAsItEnds) {
    LoadShots({Shot("laser", "Laze", {{"duration", 0.5}, {"laserWidth", 1}})});
    Duel& d = MakeDuel("laser", {0, 0, 0}, {3, 0, 0});
    d.point->Attack();
    auto* laser = dynamic_cast<LazeProjectile*>(LiveProjectiles().front());
    ASSERT_NE(laser, nullptr);
    LineRenderer* line = laser->laserLine.Get();
    ASSERT_EQ(line->PositionCount(), 2);
    // Frames of 1/64 s add up exactly: 8 of them are 0.125 s.
    const double frame = 1.0 / 64;
    // The checks come at 0.125, 0.25 and 0.375 s of a 0.5 s beam. Width 1 gives 0.25 a quarter of
    // the way in, the peak of 0.5 at the middle and 0.25 again at three quarters.
    for (auto [frames, width] : {std::pair{8, 0.25f}, {8, 0.5f}, {8, 0.25f}}) {
        Engine::Run(frames, frame);
        EXPECT_NEAR(line->startWidth, width, 1e-4f);
        EXPECT_EQ(d.hits, 0);
    }
    // These bring the total to 31 frames, 0.484 s, still short of the end. The 32nd makes exactly
    // 0.5 s, so the strike must fall in that very frame.
    Engine::Run(7, frame);
    EXPECT_EQ(d.hits, 0);
    Engine::Step(frame);
    EXPECT_EQ(d.hits, 1);
}

// These cases have a zero distance or a zero horizontal range, where dividing by the range would
// give NaN or infinity and the shot might never arrive.
TEST_F(ProjectileFixture, TargetsAtTheMuzzleOrStraightAboveLandWithoutNaN) {
    LoadShots({Shot("normal", "Normal"), Shot("lob", "Curved"), Shot("laser", "Laze"),
               Shot("zigzag", "ZikZak")});
    struct Case {
        const char* shot;
        Vector3 target;
    };
    // The shot point is the shooter's centre (0, 0.25) and so is the target's aim.
    for (const Case& c :
         {Case{"normal", {0, 0, 0}}, Case{"normal", {0, 2, 0}}, Case{"normal", {0, -2, 0}},
          Case{"lob", {0, 0, 0}}, Case{"laser", {0, 0, 0}}, Case{"zigzag", {0, 0, 0}},
          Case{"zigzag", {0, 2, 0}}}) {
        SCOPED_TRACE(std::string(c.shot) + " at y " + std::to_string(c.target.y));
        Duel& d = MakeDuel(c.shot, {0, 0, 0}, c.target);
        d.point->Attack();
        ASSERT_EQ(LiveProjectiles().size(), 1u);
        Projectile* p = LiveProjectiles().front();
        // The position is checked after every step, the landing one included, so a bad value is
        // caught in the frame that makes it.
        for (int i = 0; i < 240 && d.hits == 0; ++i) {
            Engine::Step(kFrame);
            ASSERT_TRUE(Finite(p->GetTransform()->Position()));
        }
        EXPECT_EQ(d.hits, 1);
        EXPECT_TRUE(LiveProjectiles().empty());
        // Both fighters leave the field before the next case, which sets up its own pair at the
        // same spot.
        d.target->DespawnCharacter();
        d.shooter->DespawnCharacter();
    }
}

TEST_F(ProjectileFixture, TheZigzagLeadsAlongYWhenItsTargetIsAboveAndArcsOnX) {
    LoadShots({Shot("zigzag", "ZikZak", {{"speed", 3}, {"launchHeight", 1}})});
    Duel& d = MakeDuel("zigzag", {0, 0, 0}, {0.4f, 2.5f, 0});
    d.point->Attack();
    auto* z = dynamic_cast<ZikZakProjectile*>(LiveProjectiles().front());
    // Holds the most negative x offset seen. It starts at 0, so an arc bending to the positive
    // side leaves it there and fails the check below.
    float widest = 0;
    for (int i = 0; i < 240 && d.hits == 0; ++i) {
        Engine::Step(kFrame);
        widest = std::min(widest, z->nextXTrajectoryPosition);
        ASSERT_TRUE(Finite(z->GetTransform()->Position()));
    }
    EXPECT_EQ(d.hits, 1);
    // Range x and y are both positive: the arc on x bends the other way, by up to its height.
    EXPECT_LT(widest, -0.3f);
    // The x range of 0.4 times a launchHeight of 1 gives 0.4; the bound allows 0.01 more.
    EXPECT_GE(widest, -0.41f);
}

// A reused fighter has the same address as the dead one, so comparing pointers cannot tell them
// apart. The shot must drop its target at death and fly on to the last aim.
TEST_F(ProjectileFixture, ATargetThatDiesInFlightIsNotFollowedIntoItsNextLife) {
    LoadShots({Shot("arc", "Normal", {{"speed", 2}, {"launchHeight", 0.3}})});
    Duel& d = MakeDuel("arc", {0, 0, 0}, {4, 0, 0});
    d.point->Attack();
    auto* p = dynamic_cast<NormalProjectile*>(LiveProjectiles().front());
    int arrived = 0;
    p->onArrived.Add([&] { ++arrived; });
    RunSeconds(0.5);
    // Copied while the target still lives. At speed 2 the shot has covered about 1 of its 4 units,
    // so most of the flight happens after the death.
    const Vector3 lastAim = p->targetPos;
    d.target->TakeDamage(1000, false);
    ASSERT_TRUE(d.target->isDeath);
    // The pool hands the same object out again as a new fighter elsewhere.
    Enemy* again = SpawnAt(d.targetTemplate, {1, 3, 0});
    ASSERT_EQ(again, d.target);
    const size_t effectsBefore = LiveVfx();
    RunSeconds(2);
    EXPECT_EQ(arrived, 1);
    EXPECT_TRUE(LiveProjectiles().empty());
    // Had the shot followed the reused fighter, its aim would have moved towards (1, 3), and the
    // newcomer would have lost health.
    EXPECT_EQ(p->targetPos, lastAim);
    EXPECT_FLOAT_EQ(again->health.GetCurrentValue(), 100);
    EXPECT_LE(LiveVfx(), effectsBefore);
}

TEST_F(ProjectileFixture, ATargetStillDeadOnArrivalShowsNoHitButTheEffectsAndHooksRun) {
    LoadShots({Shot("arc", "Normal", {{"speed", 2}})});
    Duel& d = MakeDuel("arc", {0, 0, 0}, {3, 0, 0});
    d.point->Attack();
    Projectile* p = LiveProjectiles().front();
    int arrived = 0;
    p->onArrived.Add([&] { ++arrived; });
    // The 3 units take about 1.5 s at speed 2, so the target dies well before the shot arrives.
    RunSeconds(0.3);
    d.target->TakeDamage(1000, false);
    const size_t effectsBefore = LiveVfx();
    RunSeconds(2);
    // Arrival is still announced for a dead target, unlike in an ended battle, where the handlers
    // stay silent.
    EXPECT_EQ(arrived, 1);
    EXPECT_EQ(LiveVfx(), effectsBefore);
}

TEST_F(ProjectileFixture, AnEndedBattleIgnoresTheHit) {
    LoadShots({Shot("arc", "Normal", {{"speed", 2}})});
    Duel& d = MakeDuel("arc", {0, 0, 0}, {3, 0, 0});
    d.point->Attack();
    Projectile* p = LiveProjectiles().front();
    int arrived = 0;
    p->onArrived.Add([&] { ++arrived; });
    RunSeconds(0.3);
    // The status changes in mid-flight. The shot must then neither announce its arrival nor do
    // damage, yet it still has to go back to the pool.
    battle->status = BattleStatus::Win;
    RunSeconds(2);
    EXPECT_EQ(arrived, 0);
    EXPECT_EQ(d.hits, 0);
    EXPECT_TRUE(LiveProjectiles().empty());
}

// An attack that launches nothing must not announce a start either, so onAttackStart is checked
// along with the empty field.
TEST_F(ProjectileFixture, KindsThatDoNotMoveAndMissingTemplatesFireNothing) {
    LoadShots({Shot("area", "Aoe"), Shot("wizard", "Wizard")});
    for (const char* shot : {"area", "wizard"}) {
        Duel& d = MakeDuel(shot, {0, 0, 0}, {2, 0, 0});
        int started = 0;
        d.point->onAttackStart.Add([&](Weapon*) { ++started; });
        d.point->Attack();
        EXPECT_TRUE(LiveProjectiles().empty()) << shot;
        EXPECT_EQ(started, 0) << shot;
    }
    errors.clear();
    // The missing name is already reported while the duel is set up, before any attack.
    Duel& none = MakeDuel("no_such_shot", {0, 2, 0}, {2, 2, 0});
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("no_such_shot"), std::string::npos);
    // Clearing here leaves just the messages from attacking to be counted. Two attacks must add a
    // single error between them, so a weapon that keeps trying does not flood the log.
    errors.clear();
    int started = 0;
    none.point->onAttackStart.Add([&](Weapon*) { ++started; });
    none.point->Attack();
    none.point->Attack();
    RunSeconds(1);
    EXPECT_EQ(started, 0);
    EXPECT_EQ(none.hits, 0);
    EXPECT_TRUE(LiveProjectiles().empty());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no projectile template"), std::string::npos);
}

// Damage is read when a shot lands, not stored with it at launch. Both shots therefore take 30,
// leaving 100 - 60 = 40; a shot carrying its own roll would give 100 - 10 - 30 = 60.
TEST_F(ProjectileFixture, TwoShotsBeforeTheFirstLandsBothDeliverTheSecondRoll) {
    LoadShots({Shot("arc", "Normal", {{"speed", 2}})});
    Duel& d = MakeDuel("arc", {0, 0, 0}, {3, 0, 0});
    d.point->Attack();
    d.shooter->weapons[0]->damage.ResetBaseValue(30, 0, kLargestStat);
    d.point->Attack();
    RunSeconds(3);
    EXPECT_EQ(d.hits, 2);
    EXPECT_FLOAT_EQ(d.target->health.GetCurrentValue(), 40);
}

TEST_F(ProjectileFixture, APooledProjectileCarriesNothingFromItsLastFlight) {
    LoadShots({Shot("arc", "Normal", {{"speed", 4}})});
    Duel& d = MakeDuel("arc", {0, 0, 0}, {2, 0, 0});
    d.point->Attack();
    Projectile* first = LiveProjectiles().front();
    int firstFlight = 0;
    first->onArrived.Add([&] { ++firstFlight; });
    RunSeconds(1);
    ASSERT_EQ(firstFlight, 1);
    d.point->Attack();
    ASSERT_EQ(LiveProjectiles().front(), first);
    // The one handler is the weapon's own for this launch. If the test's handler had survived the
    // return to the pool, the count would be 2 and firstFlight would rise again.
    EXPECT_EQ(first->onArrived.Count(), 1u);
    RunSeconds(1);
    EXPECT_EQ(firstFlight, 1);
    EXPECT_EQ(d.hits, 2);
}

// The pair is built by hand because MakeDuel makes its own shooter record and has no way to add
// lifeSteal.
TEST_F(ProjectileFixture, AShooterThatDiesInFlightStillDeliversWithoutLifeSteal) {
    LoadShots({Shot("arc", "Normal", {{"speed", 2}})});
    auto shooterRecord = ShooterRecord("thief", "arc");
    shooterRecord["lifeSteal"] = 50;
    Ally* shooter = SpawnAt(AllyTemplate(shooterRecord), {0, 0, 0});
    Enemy* target = SpawnAt(EnemyTemplate(FighterRecord("target")), {3, 0, 0});
    shooter->SetUnitTarget(target);
    shooter->weapons[0]->attackPoints[0]->Attack();
    RunSeconds(0.2);
    // The shooter dies at 0.2 s of a flight of about 1.5 s; the hit must still take its usual 10
    // from the target.
    shooter->TakeDamage(1000, false);
    RunSeconds(2);
    EXPECT_FLOAT_EQ(target->health.GetCurrentValue(), 90);
}

// Runs without the battle fixture, so it resets the engine itself and clears the loaded content at
// the end, which would otherwise stay in the shared registries for later tests.
TEST(ProjectileContent, CampaignRangedFightersFireVisibleProjectiles) {
    Engine::Reset();
    Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
    ASSERT_TRUE(GameContentLoader::Load());
    int ranged = 0;
    for (const char* side : {"ally", "enemy"})
        for (int t = 0; t < 2; ++t)
            for (int a = 0; a < 3; ++a)
                for (const char* kind : {"slinger", "archer", "thrower", "crossbow"}) {
                    std::string name =
                        "t" + std::to_string(t) + "a" + std::to_string(a) + "_" + kind;
                    Character* c = std::string(side) == "ally"
                                       ? static_cast<Character*>(BattleTemplates::FindAlly(name))
                                       : static_cast<Character*>(BattleTemplates::FindEnemy(name));
                    // The loops try 2 * 2 * 3 * 4 = 48 names, and combinations that the content
                    // does not define are skipped.
                    if (!c) continue;
                    ++ranged;
                    auto* point =
                        dynamic_cast<BasicRangedWeapon*>(c->weapons[0]->attackPoints[0].Get());
                    ASSERT_NE(point, nullptr) << name;
                    const Projectile* shot = point->projectileTemplate.Get();
                    ASSERT_NE(shot, nullptr) << name;
                    // Aoe and Wizard shots never leave the muzzle, so a fighter given one would
                    // attack without effect.
                    EXPECT_EQ(dynamic_cast<const AoeProjectile*>(shot), nullptr) << name;
                    EXPECT_EQ(dynamic_cast<const WizardProjectile*>(shot), nullptr) << name;
                    // Something to see in the window: a sprite, or a beam.
                    EXPECT_TRUE(
                        shot->GetGameObject()->GetComponentInChildren<SpriteRenderer>(true) ||
                        shot->GetGameObject()->GetComponentInChildren<LineRenderer>(true))
                        << name;
                }
    // Guards the skip above: if the content were renamed, the loops would find nobody and every
    // check inside them would pass unrun.
    EXPECT_EQ(ranged, 12);
    GameContentLoader::Clear();
}

TEST(ProjectileContent, OneShippedFighterWieldsAMagicStaffWithItsApplier) {
    Engine::Reset();
    Content::SetRoot(std::filesystem::path(LANE_SOURCE_DIR) / "content");
    ASSERT_TRUE(GameContentLoader::Load());
    // The champion may be on either side, so the allies are searched when the enemies do not have
    // it.
    Character* champion = BattleTemplates::FindEnemy("t1a2_champion");
    if (!champion) champion = BattleTemplates::FindAlly("t1a2_champion");
    ASSERT_NE(champion, nullptr);
    auto* staff = dynamic_cast<MagicStaff*>(champion->weapons[0]->attackPoints[0].Get());
    ASSERT_NE(staff, nullptr);
    const MagicStaffEffectApplier* applier = staff->effectApplierTemplate.Get();
    ASSERT_NE(applier, nullptr);
    // A staff whose applier has no effects would load without trouble and do nothing, so the
    // content of the applier is checked as well as its presence.
    EXPECT_FALSE(applier->effects.empty());
    EXPECT_TRUE(applier->hitVfxTemplate);
    GameContentLoader::Clear();
}
}  // namespace
