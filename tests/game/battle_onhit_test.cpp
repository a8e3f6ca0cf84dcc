// On-hit effects: the splash reaches exactly the other enemy fighters touching its area with its
// share of a strike rolled in advance (and rolled again only when the weapon's damage changes),
// the electric chain draws its line weapon → target → every fighter hit in list order, the
// electric gun's effect object acts a moment after the strike and resets after its delay, and
// effects on pooled projectiles leave no callbacks behind.
#include "battle/effects/OnAttackHitAoe.h"
#include "battle/effects/WeaponElectricEffect.h"
#include "battle/laser/LineCtrller.h"
#include "battle/projectiles/ProjectileTemplates.h"
#include "battle/units/Character.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "battle_projectile_fixture.h"
#include "engine/render/LineRenderer.h"

namespace {
using json = nlohmann::json;

class OnHitTest : public ProjectileFixture {
protected:
    // A melee fighter whose point splashes `percent` of its strike over a circle of `radius`.
    json Smasher(float damage, float percent, float radius) {
        auto r = FighterRecord("smasher");
        r["weapons"][0]["damage"] = damage;
        r["weapons"][0]["points"] = {
            {{"kind", "BasicMelee"},
             {"effects", {{{"kind", "Aoe"}, {"damagePercent", percent}, {"radius", radius}}}}}};
        return r;
    }
    Enemy* EnemyAt(const char* name, Vector3 at) {
        return SpawnAt(EnemyTemplate(FighterRecord(name)), at);
    }
    static float Health(const Unit* u) { return u->health.GetCurrentValue(); }
    static Vector3 CenterOf(const Unit* u) { return u->CenterPosition(); }
};

TEST_F(OnHitTest, TheSplashReachesExactlyTheOtherFightersInsideWithItsShare) {
    struct Case {
        const char* name;
        float criticalRate, criticalDamage, expectSplash;
    };
    for (const Case& c : {Case{"plain", 0, 200, 10}, Case{"critical", 100, 200, 20}}) {
        SCOPED_TRACE(c.name);
        auto record = Smasher(20, 50, 0.6f);
        record["criticalRate"] = c.criticalRate;
        record["criticalDamage"] = c.criticalDamage;
        Ally* smasher = SpawnAt(AllyTemplate(record), {0, 0, 0});
        Enemy* target = EnemyAt("target", {0.3f, 0, 0});
        Enemy* inside = EnemyAt("inside", {0.5f, 0, 0});
        Enemy* behind = EnemyAt("behind", {-0.4f, 0.1f, 0});
        Enemy* outside = EnemyAt("outside", {2, 0, 0});
        BaseEnemy* base = SpawnEnemyBase({0.2f, 0, 0});
        const float baseHealth = Health(base);
        // A base takes hits only while the battle runs; no frame passes, so nobody acts alone.
        battle->status = BattleStatus::InProgress;
        smasher->SetUnitTarget(target);
        smasher->weapons[0]->attackPoints[0]->Attack();
        battle->status = BattleStatus::None;
        EXPECT_FLOAT_EQ(Health(inside), 100 - c.expectSplash);
        EXPECT_FLOAT_EQ(Health(behind), 100 - c.expectSplash);
        EXPECT_FLOAT_EQ(Health(outside), 100);
        EXPECT_FLOAT_EQ(Health(base), baseHealth);
        // The main target takes the main strike only.
        EXPECT_FLOAT_EQ(Health(target), 100 - 2 * c.expectSplash);
        for (Character* ch : std::vector<Character*>{smasher, target, inside, behind, outside})
            ch->DespawnCharacter();
        DestroyImmediate(base->GetGameObject());
    }
}

// A magic staff named to an applier by its content key: the main strike lands at once, the
// applier dropped on the target splashes the fighters around it a moment later, then goes back
// to the pool after its delay.
TEST_F(OnHitTest, AMagicStaffStrikesAtOnceAndItsApplierSplashesAMomentLater) {
    ProjectileTemplates::LoadJson(
        {{"magicStaffAppliers",
          {{{"name", "burst"},
            {"destroyDelayTime", 0.5},
            {"hitVfx", "spark"},
            {"effects", {{{"kind", "Aoe"}, {"damagePercent", 50}, {"radius", 0.4}}}}}}}},
        "test");
    const MagicStaffEffectApplier* applier = ProjectileTemplates::FindMagicStaffApplier("burst");
    ASSERT_NE(applier, nullptr);
    auto record = FighterRecord("mage");
    record["weapons"][0]["damage"] = 20;
    record["weapons"][0]["points"] = {{{"kind", "MagicStaff"}, {"effectApplier", "burst"}}};
    Ally* mage = SpawnAt(AllyTemplate(record), {-1, 0, 0});
    auto* staff = dynamic_cast<MagicStaff*>(mage->weapons[0]->attackPoints[0].Get());
    ASSERT_NE(staff, nullptr);
    EXPECT_EQ(staff->effectApplierTemplate.Get(), applier);
    Enemy* target = EnemyAt("target", {1, 0, 0});
    Enemy* near = EnemyAt("near", {1.3f, 0, 0});
    Enemy* far = EnemyAt("far", {2.5f, 0, 0});
    mage->SetUnitTarget(target);
    auto appliersOut = [&] {
        int n = 0;
        GameObject* vfxs = battle->vfxsTransform->GetGameObject();
        for (size_t i = 0; i < vfxs->ChildCount(); ++i)
            n += vfxs->Child(i)->ActiveSelf() &&
                 vfxs->Child(i)->GetComponent<MagicStaffEffectApplier>() != nullptr;
        return n;
    };
    staff->Attack();
    EXPECT_FLOAT_EQ(Health(target), 80) << "the main strike at once";
    EXPECT_FLOAT_EQ(Health(near), 100) << "the splash waits a moment";
    EXPECT_EQ(appliersOut(), 1);
    RunSeconds(0.05);
    EXPECT_FLOAT_EQ(Health(near), 90);
    EXPECT_FLOAT_EQ(Health(far), 100);
    EXPECT_FLOAT_EQ(Health(target), 80) << "the splash spares the main target";
    RunSeconds(0.5);
    EXPECT_EQ(appliersOut(), 0) << "back in the pool after its delay";

    // An unknown applier name is refused by name; the staff still strikes.
    errors.clear();
    record["name"] = "lost_mage";
    record["weapons"][0]["points"][0]["effectApplier"] = "missing";
    Ally* lost = SpawnAt(AllyTemplate(record), {-1, 0.5f, 0});
    EXPECT_EQ(errors.size(), 1u);
    auto* bare = dynamic_cast<MagicStaff*>(lost->weapons[0]->attackPoints[0].Get());
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->effectApplierTemplate);
}

TEST_F(OnHitTest, NothingIsSplashedAroundABase) {
    Ally* smasher = SpawnAt(AllyTemplate(Smasher(20, 50, 0.6f)), {0, 0, 0});
    BaseEnemy* base = SpawnEnemyBase({0.3f, 0, 0}, 500);
    Enemy* near = EnemyAt("near", {0.4f, 0, 0});
    battle->status = BattleStatus::InProgress;
    smasher->SetUnitTarget(base);
    smasher->weapons[0]->attackPoints[0]->Attack();
    EXPECT_FLOAT_EQ(Health(near), 100);
    EXPECT_FLOAT_EQ(Health(base), 480);
}

TEST_F(OnHitTest, AMeleeSplashKeepsItsRollUntilTheWeaponsDamageChanges) {
    Ally* smasher = SpawnAt(AllyTemplate(Smasher(20, 50, 0.6f)), {0, 0, 0});
    Enemy* target = EnemyAt("target", {0.3f, 0, 0});
    Enemy* inside = EnemyAt("inside", {0.5f, 0, 0});
    inside->health.ResetBaseValue(1000, 0, kLargestStat);
    smasher->SetUnitTarget(target);
    WeaponAttackPoint* point = smasher->weapons[0]->attackPoints[0].Get();
    point->Attack();
    EXPECT_FLOAT_EQ(Health(inside), 990);
    // Every strike critical from now on; the splash was rolled before and stays.
    smasher->criticalRate.ResetBaseValue(100, 0, 100);
    smasher->criticalDamage.ResetBaseValue(200, 0, kLargestStat);
    point->Attack();
    EXPECT_FLOAT_EQ(Health(inside), 980);
    // A change of the weapon's damage rolls it again, now critical.
    smasher->weapons[0]->damage.ResetBaseValue(30, 0, kLargestStat);
    point->Attack();
    EXPECT_FLOAT_EQ(Health(inside), 950);
}

TEST_F(OnHitTest, TheElectricChainRunsFromTheWeaponThroughTheTargetInListOrder) {
    BattleTemplates::LoadJson(
        {{"electricEffects",
          {{{"name", "zap"},
            {"destroyDelayTime", 1},
            {"effects", {{{"kind", "Electric"}, {"damagePercent", 50}, {"radius", 1.0}}}}}}}},
        "test");
    auto record = FighterRecord("zapper");
    record["weapons"][0]["damage"] = 20;
    record["weapons"][0]["points"] = {{{"kind", "ElectricGun"}, {"electricEffect", "zap"}}};
    Ally* zapper = SpawnAt(AllyTemplate(record), {-1, 0, 0});
    Enemy* target = EnemyAt("target", {0, 0, 0});
    Enemy* b = EnemyAt("b", {0.5f, 0.2f, 0});
    Enemy* a = EnemyAt("a", {-0.3f, -0.2f, 0});
    Enemy* far = EnemyAt("far", {3, 0, 0});
    Enemy* c = EnemyAt("c", {0.2f, 0.5f, 0});
    zapper->SetUnitTarget(target);
    WeaponAttackPoint* gun = zapper->weapons[0]->attackPoints[0].Get();
    gun->Attack();
    // The main strike lands at once; the chain a moment later.
    EXPECT_FLOAT_EQ(Health(target), 80);
    EXPECT_FLOAT_EQ(Health(b), 100);
    Engine::Step(kFrame);
    for (Enemy* hit : {b, a, c}) EXPECT_FLOAT_EQ(Health(hit), 90);
    EXPECT_FLOAT_EQ(Health(far), 100);
    EXPECT_FLOAT_EQ(Health(target), 80);

    auto effects =
        battle->vfxsTransform->GetGameObject()->GetComponentsInChildren<WeaponElectricEffect>();
    ASSERT_EQ(effects.size(), 1u);
    WeaponElectricEffect* object = effects[0];
    auto* line = object->GetGameObject()->GetComponentInChildren<LineCtrller>()->lineRenderer.Get();
    ASSERT_NE(line, nullptr);
    const std::vector<Vector3> expected = {gun->GetTransform()->Position(), CenterOf(target),
                                           CenterOf(b), CenterOf(a), CenterOf(c)};
    EXPECT_EQ(line->positions, expected);
    RunSeconds(0.35);
    EXPECT_EQ(line->PositionCount(), 0);
    // The object resets its effects and goes back to the pool after its delay.
    auto* chain = object->GetGameObject()->GetComponentInChildren<OnAttackHitElectric>();
    EXPECT_NE(chain->WeaponAttack(), nullptr);
    RunSeconds(0.7);
    EXPECT_FALSE(object->GetGameObject()->ActiveSelf());
    EXPECT_EQ(chain->WeaponAttack(), nullptr);
    EXPECT_EQ(object->WeaponAttack(), nullptr);
}

TEST_F(OnHitTest, TheElectricLineStillRunsToABaseButSplashesNobody) {
    BattleTemplates::LoadJson(
        {{"electricEffects",
          {{{"name", "zap"},
            {"destroyDelayTime", 1},
            {"effects", {{{"kind", "Electric"}, {"damagePercent", 50}, {"radius", 1.0}}}}}}}},
        "test");
    auto record = FighterRecord("zapper");
    record["weapons"][0]["points"] = {{{"kind", "ElectricGun"}, {"electricEffect", "zap"}}};
    Ally* zapper = SpawnAt(AllyTemplate(record), {-1, 0, 0});
    BaseEnemy* base = SpawnEnemyBase({0, 0, 0}, 500);
    Enemy* near = EnemyAt("near", {0.2f, 0, 0});
    zapper->SetUnitTarget(base);
    zapper->weapons[0]->attackPoints[0]->Attack();
    Engine::Step(kFrame);
    EXPECT_FLOAT_EQ(Health(near), 100);
    auto* line = battle->vfxsTransform->GetGameObject()
                     ->GetComponentInChildren<LineCtrller>()
                     ->lineRenderer.Get();
    ASSERT_EQ(line->PositionCount(), 2);
    EXPECT_EQ(line->positions[1], CenterOf(base));
}

TEST_F(OnHitTest, EffectsOnPooledProjectilesLeaveNoCallbacksBehind) {
    LoadShots({{{"name", "splash_arrow"},
                {"kind", "Normal"},
                {"speed", 6},
                {"effects", {{{"kind", "Aoe"}, {"damagePercent", 50}, {"radius", 0.5}}}}}});
    Duel& d = MakeDuel("splash_arrow", {0, 0, 0}, {2, 0, 0});
    Enemy* nearby = EnemyAt("nearby", {2.2f, 0, 0});
    Weapon* weapon = d.shooter->weapons[0].Get();
    const size_t targetHandlers = d.shooter->onSetUnitTarget.Count();
    const size_t damageHandlers = weapon->damage.onCurrentValueChange.Count();
    OnAttackHitAoe* splash = nullptr;
    for (int shot = 0; shot < 6; ++shot) {
        d.point->Attack();
        ASSERT_EQ(LiveProjectiles().size(), 1u);
        Projectile* p = LiveProjectiles().front();
        splash = p->GetGameObject()->GetComponentInChildren<OnAttackHitAoe>();
        // In flight: the effect follows the wielder once, whatever the shots before.
        EXPECT_EQ(d.shooter->onSetUnitTarget.Count(), targetHandlers + 1);
        EXPECT_EQ(weapon->damage.onCurrentValueChange.Count(), damageHandlers + 1);
        RunSeconds(0.6);
        ASSERT_TRUE(LiveProjectiles().empty());
    }
    EXPECT_EQ(d.hits, 6);
    EXPECT_FLOAT_EQ(nearby->health.GetCurrentValue(), 100 - 6 * 5);
    // Back in the pool, the effect hears nothing from its last wielder.
    EXPECT_EQ(d.shooter->onSetUnitTarget.Count(), targetHandlers);
    EXPECT_EQ(weapon->damage.onCurrentValueChange.Count(), damageHandlers);
    Unit* before = splash->UnitTarget();
    d.shooter->SetUnitTarget(nearby);
    EXPECT_EQ(splash->UnitTarget(), before);
}
}  // namespace
