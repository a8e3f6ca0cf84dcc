// Units and fighters: the damage pipeline, healing, named timers and temporary changes,
// targeting, the attack cycle, crowd control, revive and the character skills.
#include "battle/character_skills/CharacterSkill.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/units/DeathFade.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "battle_fixture.h"
#include "engine/animation/Skeleton.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// The tests lean on what FighterRecord gives unless a record is changed: 100 health, and a weapon
// of 10 damage whose strike comes half a second into a one-second attack. Change those defaults
// and most numbers below move with them.
class UnitsTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        battle->status = BattleStatus::InProgress;
    }
};

// The adjustment is a percentage added to the damage. With -75 a hit of 100 takes 25 and leaves
// 175 of 200; with 50 it takes 150 and leaves 50. Zero and negative damage change nothing.
TEST_F(UnitsTest, DamagePipelineCases) {
    struct Case {
        const char* name;
        float adjustment, damage, expectHealth;
    };
    for (const Case& c :
         {Case{"floor of the adjustment", -75, 100, 175}, Case{"added adjustment", 50, 100, 50},
          Case{"plain", 0, 30, 170}, Case{"nothing", 0, 0, 200}, Case{"negative", 0, -20, 200}}) {
        auto r = FighterRecord("f");
        r["health"] = 200;
        r["damageAdjustment"] = c.adjustment;
        Enemy* e = SpawnAt(EnemyTemplate(r), {});
        int before = 0, after = 0;
        e->onBeforeTakeDamage.Add([&](float) { ++before; });
        e->onAfterTakeDamage.Add([&](float) { ++after; });
        e->TakeDamage(c.damage, false);
        EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), c.expectHealth) << c.name;
        // A hit that does no damage must not raise either callback, and a real one raises each
        // exactly once, so the two counts stay equal.
        EXPECT_EQ(before, c.damage > 0 ? 1 : 0) << c.name;
        EXPECT_EQ(after, before) << c.name;
    }
}

// The enemies have 100 health. A hit of 99.999 leaves about 0.001, which still counts as alive;
// there is no rounding to zero.
TEST_F(UnitsTest, ExactlyZeroHealthKillsAndAlmostZeroDoesNot) {
    Enemy* a = SpawnAt(EnemyTemplate(FighterRecord("a")), {});
    Enemy* b = SpawnAt(EnemyTemplate(FighterRecord("b")), {});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr) << (errors.empty() ? "" : errors.back());
    int deaths = 0;
    a->onDie.Add([&] { ++deaths; });
    b->TakeDamage(99.999f, false);
    a->TakeDamage(100, false);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(a->isDeath);
    EXPECT_FALSE(b->isDeath);
    // The dead unit has left its side's list before TakeDamage returns, with no frame in between.
    // Code that walks the list while dealing damage has to allow for that.
    EXPECT_EQ(battle->enemies.size(), 1u);
    // A dead unit ignores further hits and dies only once.
    a->TakeDamage(10, false);
    EXPECT_EQ(deaths, 1);
}

TEST_F(UnitsTest, AFallenFighterLeavesAPictureThatRisesFadesAndGoes) {
    Enemy* a = SpawnAt(EnemyTemplate(FighterRecord("a")), {1, 0, 0});
    ASSERT_NE(a, nullptr);
    // Copied before the killing hit, so nothing of the fighter has to be read once it is dead.
    const std::string sprite = a->bodySprite->sprite;
    a->TakeDamage(100, false);
    // The picture hangs under the effects' transform, not under the fighter, so it can go on after
    // the fighter has gone.
    auto* fade = battle->vfxsTransform->GetGameObject()->GetComponentInChildren<DeathFade>();
    ASSERT_NE(fade, nullptr);
    auto* picture = fade->GetGameObject()->GetComponent<SpriteRenderer>();
    EXPECT_EQ(picture->sprite, sprite);
    const float y = fade->GetTransform()->Position().y;
    // At half time the opacity should be near 0.5; the tolerance leaves room for the frame steps.
    // The second run brings the total to one and a half times the fade, so the picture must be
    // gone.
    RunSeconds(DeathFade::kSeconds / 2);
    EXPECT_NEAR(picture->color.a, 0.5f, 0.08f);
    EXPECT_GT(fade->GetTransform()->Position().y, y);
    RunSeconds(DeathFade::kSeconds);
    // Looked up again instead of using the earlier pointer, which no longer points to anything
    // once the fade has ended.
    EXPECT_EQ(battle->vfxsTransform->GetGameObject()->GetComponentInChildren<DeathFade>(), nullptr);
}

// Only the drawing is shifted, so that two fighters do not hide each other. Their transforms stay
// equal, and distances measured from them are not disturbed.
TEST_F(UnitsTest, FightersSpawnedOnOneSpotAreDrawnApartButStandTogether) {
    Enemy* tmpl = EnemyTemplate(FighterRecord("a"));
    Enemy* a = SpawnAt(tmpl, {1, 0, 0});
    Enemy* b = SpawnAt(tmpl, {1, 0, 0});
    EXPECT_NE(a->bodySprite->drawOffset, b->bodySprite->drawOffset);
    EXPECT_EQ(a->GetTransform()->Position(), b->GetTransform()->Position());
}

TEST_F(UnitsTest, DodgeSkipsEverythingButItsCallback) {
    auto r = FighterRecord("dodger");
    // This is the cap itself; the temporary change below brings its own limits, 0 to 100. 55 + 100
    // is held at 100, so all twenty hits are dodged whatever the random rolls give.
    r["dodgeRate"] = 55;
    Enemy* e = EnemyTemplate(r);
    Enemy* unit = SpawnAt(e, {});
    // A temporary change lifts the chance above the stat's own cap of 55.
    unit->AddStatTemporaryModifier(&unit->dodgeRate, "Test_Dodge", 100, 10, 0, 100, false,
                                   ModifierType::Flat, 1, nullptr);
    int dodged = 0, hurt = 0;
    unit->onDodgeSuccess.Add([&](Character*) { ++dodged; });
    unit->onBeforeTakeDamage.Add([&](float) { ++hurt; });
    for (int i = 0; i < 20; ++i) unit->TakeDamage(10, true);
    EXPECT_EQ(dodged, 20);
    EXPECT_EQ(hurt, 0);
    EXPECT_FLOAT_EQ(unit->health.GetCurrentValue(), 100);
}

TEST_F(UnitsTest, TemporaryHealthAbsorbsFirst) {
    Enemy* e = SpawnAt(EnemyTemplate(FighterRecord("shielded")), {});
    e->AddStatTemporaryModifier(&e->health, "Test_Shield", 50, 10, 0, kLargestStat, false,
                                ModifierType::Flat, 1, nullptr);
    // 100 of its own and 50 temporary. The hit of 70 uses up the 50 first and takes the other 20
    // from its own health, leaving 80.
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 150);
    e->TakeDamage(70, false);
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 80);
    // currentValue leaves out temporary changes. That it equals the full reading shows that
    // nothing of the shield is left.
    EXPECT_FLOAT_EQ(e->health.currentValue, 80);
}

// 100 - 30 + 10 gives 80, and a heal of 1000 stops at 100. A negative heal is ignored and does not
// hurt.
TEST_F(UnitsTest, HealNeverPassesTheMaximum) {
    Enemy* e = SpawnAt(EnemyTemplate(FighterRecord("h")), {});
    e->TakeDamage(30, false);
    e->Heal(10);
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 80);
    e->Heal(1000);
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 100);
    e->Heal(-5);
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 100);
}

TEST_F(UnitsTest, CriticalRollsAndLifeSteal) {
    auto r = FighterRecord("striker");
    r["lifeSteal"] = 15;
    r["criticalDamage"] = 200;
    // A rate of 100 makes the roll certain, so the doubled damage, 10 * 200 / 100 = 20, can be
    // compared exactly.
    r["criticalRate"] = 100;
    Ally* ally = SpawnAt(AllyTemplate(r), {});
    Enemy* enemy = SpawnAt(EnemyTemplate(FighterRecord("target")), {0.1f, 0});
    Weapon* w = ally->weapons[0].Get();
    EXPECT_EQ(w->GetTotalDamage(), (std::pair<float, bool>{20, true}));
    // The striker must be hurt first, otherwise the stolen health would be lost against the
    // maximum and would not show.
    ally->TakeDamage(50, false);
    ally->unitTarget.Reset(enemy);
    // The attack point is fired directly, without the animation and its event, at the target just
    // put in the reference.
    w->attackPoints[0]->Attack();
    EXPECT_FLOAT_EQ(enemy->health.GetCurrentValue(), 80);
    // ceil(10 * 15 / 100) = 2, from the uncritical damage.
    EXPECT_FLOAT_EQ(ally->health.GetCurrentValue(), 52);

    ally->criticalRate.baseValue = 0;
    // Init comes after the write to baseValue, so that the stat starts again from the new base. At
    // a rate of 0 none of the 50 rolls may be critical.
    ally->criticalRate.Init(0, 100);
    for (int i = 0; i < 50; ++i) EXPECT_FALSE(w->GetTotalDamage().second);
}

// The fighter keeps what its target reference gives between frames: a reference given another
// unit directly, or a target that ended, is still seen at once.
TEST_F(UnitsTest, TheTargetFollowsItsReference) {
    Ally* ally = SpawnAt(AllyTemplate(FighterRecord("seeker")), {});
    Enemy* first = SpawnAt(EnemyTemplate(FighterRecord("first")), {1, 0});
    Enemy* second = SpawnAt(EnemyTemplate(FighterRecord("second")), {2, 0});
    // One change goes through SetUnitTarget and the next straight into the reference. Target must
    // follow both, without a frame between.
    ally->SetUnitTarget(first);
    EXPECT_EQ(ally->Target(), first);
    ally->unitTarget.Reset(second);
    EXPECT_EQ(ally->Target(), second);
    // Destroyed at once, not at the end of a frame, so the very next call must already give null
    // rather than the unit kept from before.
    DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(ally->Target(), nullptr);
    ally->SetUnitTarget(first);
    EXPECT_EQ(ally->Target(), first);
}

TEST_F(UnitsTest, DamageOverTimeTicksAndEndsOnce) {
    Enemy* e = SpawnAt(EnemyTemplate(FighterRecord("burning")), {});
    int ends = 0;
    // The first tick comes at once, within this call, hence 95 straight after it. The next two
    // come at 1 s and 2 s; at 3 s the timer ends without a further tick, so 3 * 5 is lost in all.
    e->AddUnitTimer(
        e->takeDamageEffect, "Test_Burn", 1, 3, nullptr, false, [&] { e->TakeDamage(5, false); },
        [&] { ++ends; });
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 95);
    RunSeconds(2.5);
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 85);
    RunSeconds(1);
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 85);
    EXPECT_EQ(ends, 1);
    EXPECT_FALSE(e->takeDamageEffect.IsRunning());
}

// Zone_A ticks on being added and again at 1 s, which makes two by 1.5 s. It is then taken out
// well before its 3 s are over.
TEST_F(UnitsTest, TimerLeftEarlyTicksTwiceAndEndsWhenTheLastGoes) {
    Enemy* e = SpawnAt(EnemyTemplate(FighterRecord("zone")), {});
    int ticks = 0, ends = 0;
    e->AddUnitTimer(
        e->takeDamageEffect, "Zone_A", 1, 3, nullptr, false, [&] { ++ticks; }, [&] { ++ends; });
    e->AddUnitTimer(e->takeDamageEffect, "Zone_B", 1, 10, nullptr, false, nullptr, [&] { ++ends; });
    RunSeconds(1.5);
    EXPECT_EQ(ticks, 2);
    // counters keeps the order of adding, so index 0 is Zone_A here; once that is gone, index 0 is
    // Zone_B in the call further down.
    e->RemoveTimer(e->takeDamageEffect, e->takeDamageEffect.counters[0], [&] { ++ends; });
    EXPECT_EQ(ends, 0) << "another timer of the effect still runs";
    RunSeconds(2);
    EXPECT_EQ(ticks, 2);
    e->RemoveTimer(e->takeDamageEffect, e->takeDamageEffect.counters[0], [&] { ++ends; });
    // The timers' own end callbacks and those given to RemoveTimer raise the same count, so 1
    // means that just one of them ran in all: the one given with the last timer.
    EXPECT_EQ(ends, 1);
}

TEST_F(UnitsTest, SameTimerReplacedOrKeptAndStacks) {
    Enemy* e = SpawnAt(EnemyTemplate(FighterRecord("stacks")), {});
    int firstEnded = 0;
    // The flag after the null decides what a second timer of the same id does: with true one
    // counter remains, with false another is added beside it. The first timer's end callback stays
    // silent in both cases.
    e->AddUnitTimer(e->healEffect, "T", 1, 5, nullptr, true, nullptr, [&] { ++firstEnded; });
    e->AddUnitTimer(e->healEffect, "T", 1, 5, nullptr, true, nullptr, nullptr);
    EXPECT_EQ(e->healEffect.counters.size(), 1u);
    e->AddUnitTimer(e->healEffect, "T", 1, 5, nullptr, false, nullptr, nullptr);
    EXPECT_EQ(e->healEffect.counters.size(), 2u);
    EXPECT_EQ(firstEnded, 0);

    // Three is the limit given to each call, so these three all start. The fourth, two seconds
    // later, must give back a counter that is not running.
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(e->AddUnitTimerWithStack(e->takeDamageEffect, "S", 1, 4, nullptr, 3, true,
                                             nullptr, nullptr)
                        .IsRunning());
    RunSeconds(2);
    EXPECT_FALSE(
        e->AddUnitTimerWithStack(e->takeDamageEffect, "S", 1, 4, nullptr, 3, true, nullptr, nullptr)
            .IsRunning());
    EXPECT_EQ(e->takeDamageEffect.counters.size(), 3u);
    // The oldest timer has been running for 2 of its 4 seconds. A refused addition must not set it
    // back to the full time.
    EXPECT_LT(e->takeDamageEffect.counters[0]->timeLeft, 4) << "a full stack refills nothing";
}

TEST_F(UnitsTest, TemporaryChangeEndsOrIsReplaced) {
    Enemy* e = SpawnAt(EnemyTemplate(FighterRecord("big")), {});
    int ended = 0;
    // A slow of 50 percent on a speed of 1 gives 0.5, well above the lower limit of 0.033. After
    // its 2 s the speed is 1 again and the end callback has run once.
    e->AddStatTemporaryModifier(&e->moveSpeed, "Slow", -50, 2, 0.033f, kLargestStat, false,
                                ModifierType::PercentAdd, 1, [&] { ++ended; });
    EXPECT_FLOAT_EQ(e->moveSpeed.GetCurrentValue(), 0.5f);
    RunSeconds(2.1);
    EXPECT_FLOAT_EQ(e->moveSpeed.GetCurrentValue(), 1);
    EXPECT_EQ(ended, 1);

    // Grown at 0 s and again at 1 s, the change should last until 4 s. The check at 3.5 s lies
    // past the end of the replaced change at 3 s, and the one at 4.5 s past the end of the new
    // one.
    e->ScaleOverTime("Grow", 50, 3, ModifierType::PercentAdd);
    RunSeconds(1);
    e->ScaleOverTime("Grow", 50, 3, ModifierType::PercentAdd);
    EXPECT_EQ(e->scale.temporaryModifiers.size(), 1u);
    RunSeconds(2.5);
    EXPECT_EQ(e->scale.temporaryModifiers.size(), 1u) << "the replaced change removes nothing";
    RunSeconds(1);
    EXPECT_TRUE(e->scale.temporaryModifiers.empty());
    // Ignored: no id, nothing to change.
    e->AddStatTemporaryModifier(&e->size, "", 5, 1, 0, kLargestStat, false, ModifierType::Flat, 1,
                                nullptr);
    e->AddStatTemporaryModifier(&e->size, "X", 0, 1, 0, kLargestStat, false, ModifierType::Flat, 1,
                                nullptr);
    EXPECT_TRUE(e->size.temporaryModifiers.empty());
}

TEST_F(UnitsTest, DeathEndsTimersSilently) {
    Enemy* e = SpawnAt(EnemyTemplate(FighterRecord("doomed")), {});
    int ticks = 0, ends = 0;
    e->AddUnitTimer(
        e->takeDamageEffect, "T", 1, 5, nullptr, false, [&] { ++ticks; }, [&] { ++ends; });
    e->TakeDamage(1000, false);
    RunSeconds(3);
    // The single tick is the one that comes on adding. Death drops the timer, so neither later
    // ticks nor the end callback may run on a dead unit.
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(ends, 0);
}

TEST_F(UnitsTest, TargetsTheNearestEnemyAndTheLaterOnATie) {
    Ally* a = SpawnAt(AllyTemplate(FighterRecord("a")), {});
    Enemy* tmpl = EnemyTemplate(FighterRecord("e"));
    Enemy* far = SpawnAt(tmpl, {3, 0});
    Enemy* first = SpawnAt(tmpl, {2, 0});
    // (2, 0) and (0, 2) are both exactly 2 away, so this is a true tie and the later entry in the
    // list wins.
    Enemy* second = SpawnAt(tmpl, {0, 2});
    a->CheckTarget();
    EXPECT_EQ(a->unitTarget.Get(), second);
    EXPECT_EQ(a->state, CharacterState::MoveToTarget);
    (void)far;
    (void)first;
    // The kill takes the chosen target out of the list at once, and the next check falls back to
    // the other one at distance 2, not to the one at 3.
    second->TakeDamage(1000, false);
    a->CheckTarget();
    EXPECT_EQ(a->unitTarget.Get(), first);
}

TEST_F(UnitsTest, SizesCountForTargetAndReach) {
    auto r = FighterRecord("wide");
    r["size"] = 0.5;
    r["weapons"][0]["attackRange"] = 1;
    Ally* a = SpawnAt(AllyTemplate(r), {});
    auto er = FighterRecord("small");
    er["size"] = 0.2;
    // At 1.1 the attack range of 1 alone would not reach; the sizes 0.5 and 0.2 make up the
    // missing 0.1. If sizes were left out, the fighter would walk instead of attacking.
    Enemy* e = SpawnAt(EnemyTemplate(er), {1.1f, 0});
    a->CheckTarget();
    EXPECT_EQ(a->unitTarget.Get(), e);
    EXPECT_EQ(a->state, CharacterState::AttackTarget);
    EXPECT_TRUE(a->isAttacking);
}

TEST_F(UnitsTest, ShortestReachingWeaponAttacks) {
    auto r = FighterRecord("two_weapons");
    auto w3 = r["weapons"][0];
    w3["attackRange"] = 3;
    auto w1 = w3;
    w1["attackRange"] = 1;
    struct Case {
        float distance;
        float ranges[2];
        int expected;
    };
    // At 0.8 both weapons reach and the one with range 1 is taken. At 2.5 only the one with range
    // 3 reaches. With equal ranges the first weapon in the record is kept.
    for (const Case& c : {Case{0.8f, {3, 1}, 1}, Case{2.5f, {3, 1}, 0}, Case{0.5f, {2, 2}, 0}}) {
        auto rec = r;
        rec["name"] = "w" + std::to_string(c.distance);
        rec["weapons"] = {w3, w1};
        rec["weapons"][0]["attackRange"] = c.ranges[0];
        rec["weapons"][1]["attackRange"] = c.ranges[1];
        Ally* a = SpawnAt(AllyTemplate(rec), {0, 10});
        Enemy* e = SpawnAt(EnemyTemplate(FighterRecord("t")), {c.distance, 10});
        a->CheckTarget();
        EXPECT_EQ(a->currentWeapon.Get(), a->weapons[c.expected].Get()) << c.distance;
        // Both leave their sides' lists before the next row, or its fighters could pick a leftover
        // as their target.
        a->DespawnCharacter();
        e->DespawnCharacter();
    }
}

TEST_F(UnitsTest, NoBaseTargetWithoutAttackBase) {
    auto r = FighterRecord("no_bases");
    r["attackBase"] = false;
    Ally* a = SpawnAt(AllyTemplate(r), {});
    // The base is the only possible target and stands close by, so a fighter that may not attack
    // bases must end with no target and stand idle.
    SpawnEnemyBase({1, 0});
    a->CheckTarget();
    EXPECT_EQ(a->unitTarget.Get(), nullptr);
    EXPECT_EQ(a->state, CharacterState::Idle);
    EXPECT_EQ(a->GetPlayingAnimationName(0), "idle");
}

TEST_F(UnitsTest, AttackCycleStrikesOnTheEventAndFacesTheTarget) {
    Ally* a = SpawnAt(AllyTemplate(FighterRecord("a")), {0, 0});
    Enemy* e = SpawnAt(EnemyTemplate(FighterRecord("e")), {0.3f, 0});
    // The readings at 0.4 s and 0.6 s lie on either side of the strike at 0.5 s. The enemy fights
    // back with the same record, so both have lost 10 by the second reading.
    RunSeconds(0.4);
    EXPECT_TRUE(a->isAttacking);
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 100) << "no strike before the event";
    EXPECT_FALSE(a->FacingLeft());
    EXPECT_TRUE(e->FacingLeft());
    RunSeconds(0.2);
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 90);
    EXPECT_FLOAT_EQ(a->health.GetCurrentValue(), 90);
    // The attack completes at 1 s, the next one starts and strikes half a second later.
    RunSeconds(1.0);
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 80);
    // A lunge shows on the body while the attack plays.
    EXPECT_NE(a->skeletonAnimation->PoseOffset().x, 0);
}

TEST_F(UnitsTest, StrikeEventsThatMustNotStrike) {
    Ally* a = SpawnAt(AllyTemplate(FighterRecord("a")), {0, 0});
    Enemy* e = SpawnAt(EnemyTemplate(FighterRecord("e")), {0.3f, 0});
    // Picks the target and starts the attack without a frame, so no event of the animation itself
    // can strike. What happens next comes only from the events handed in below.
    a->CheckTarget();
    TrackEntry* entry = a->skeletonAnimation->state.GetCurrent(0);
    // A wrong number, a negative one, a letter, no number and another name: each must be passed
    // over without a strike. Only OnAttack0, sent afterwards, names something this fighter can
    // strike with.
    for (const char* name : {"OnAttack1", "OnAttack-1", "OnAttackX", "OnAttack", "Other0"})
        a->AttackEvent(entry, SkeletonEvent{name, 0});
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 100);
    a->AttackEvent(entry, SkeletonEvent{"OnAttack0", 0});
    EXPECT_FLOAT_EQ(e->health.GetCurrentValue(), 90);
}

TEST_F(UnitsTest, StunStopsThenWalkingResumes) {
    Ally* a = SpawnAt(AllyTemplate(FighterRecord("a")), {0, 0});
    auto er = FighterRecord("post");
    // The enemy stays where it is, far off, so the ally has a long way to walk and is still
    // walking after the stun.
    er["immovable"] = true;
    SpawnAt(EnemyTemplate(er), {5, 0});
    RunSeconds(0.5);
    EXPECT_EQ(a->GetPlayingAnimationName(0), "run");
    float x = a->GetTransform()->Position().x;
    EXPECT_GT(x, 0.3f);
    int ended = 0;
    a->OnStun("Test_Stun", 2, nullptr, [&] { ++ended; });
    // Halfway through the 2 s stun the position must be the one from before it. The next 1.2 s go
    // past its end, so walking has to start again without any help.
    RunSeconds(1);
    EXPECT_EQ(a->GetPlayingAnimationName(0), "stun");
    EXPECT_NEAR(a->GetTransform()->Position().x, x, 1e-4);
    RunSeconds(1.2);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(a->GetPlayingAnimationName(0), "run");
    EXPECT_GT(a->GetTransform()->Position().x, x);
}

TEST_F(UnitsTest, ImmunityEndsStunAndBlocksTheNext) {
    Ally* a = SpawnAt(AllyTemplate(FighterRecord("a")), {0, 0});
    int stunEnded = 0;
    a->OnStun("S", 5, nullptr, [&] { ++stunEnded; });
    EXPECT_TRUE(a->stunnedEffect.IsRunning());
    // Immunity does two things: it ends the running stun within this call, and while it lasts it
    // turns away new stuns and roots.
    a->OnCrowdControlImmunity("I", 3, nullptr, nullptr);
    EXPECT_FALSE(a->stunnedEffect.IsRunning());
    a->OnStun("S", 5, nullptr, nullptr);
    a->OnRoot("R", 5, nullptr, nullptr);
    EXPECT_FALSE(a->stunnedEffect.IsRunning());
    EXPECT_FALSE(a->rootedEffect.IsRunning());
    // Six seconds go beyond the 5 s of the first stun, so its end callback would have run by now
    // if cutting the stun short had left its timer in place.
    RunSeconds(6);
    EXPECT_EQ(stunEnded, 0);
}

TEST_F(UnitsTest, ReviveOnceFromTheDeathCallback) {
    Ally* a = SpawnAt(AllyTemplate(FighterRecord("phoenix")), {0, 0});
    int deaths = 0;
    // The revive is called from inside the death callback, while the killing hit is still being
    // worked through. When TakeDamage returns, the fighter must already be alive again.
    a->onDie.Add([&] {
        ++deaths;
        a->TryRevive(0.5f);
    });
    a->TakeDamage(100, false);
    EXPECT_FALSE(a->isDeath);
    EXPECT_FLOAT_EQ(a->health.GetCurrentValue(), 50);
    // Death takes the fighter off the list and revival puts it back. A count of 1 rules out both a
    // missing and a doubled entry.
    EXPECT_EQ(std::count(battle->allies.begin(), battle->allies.end(), a), 1);
    // The callback runs and asks again, but a second revival is not granted, so this time the
    // fighter stays dead and leaves the list.
    a->TakeDamage(100, false);
    EXPECT_EQ(deaths, 2);
    EXPECT_TRUE(a->isDeath);
    EXPECT_TRUE(battle->allies.empty());
}

TEST_F(UnitsTest, DespawnRaisesNoDeath) {
    Ally* a = SpawnAt(AllyTemplate(FighterRecord("quiet")), {0, 0});
    int deaths = 0;
    a->onDie.Add([&] { ++deaths; });
    // Despawning takes the fighter off the list just as death does, but raises no onDie, so
    // anything that counts deaths through that callback does not count it.
    a->DespawnCharacter();
    EXPECT_EQ(deaths, 0);
    EXPECT_TRUE(battle->allies.empty());
}

TEST_F(UnitsTest, DevastatingRoarStunsAndHurtsOnlyFightersInItsZone) {
    auto r = FighterRecord("roarer");
    r["animations"].push_back(
        {{"name", "roar"}, {"duration", 1.0}, {"events", {{{"name", "OnRoar"}, {"time", 0.5}}}}});
    // The roar's damage is a share of this: 50 percent of 40 is 20, which takes the near enemies
    // from 100 to 80.
    r["weapons"][0]["damage"] = 40;
    r["weapons"][0]["attackRange"] = 3;
    r["skills"] = {{{"kind", "DevastatingRoar"},
                    {"cooldownTime", 10},
                    {"delayDuration", 1},
                    {"animationName", "roar"},
                    {"animationEventName", "OnRoar"},
                    {"damagePercent", 50},
                    {"zoneRadius", 0.5}}};
    Ally* a = SpawnAt(AllyTemplate(r), {0, 0});
    Enemy* tmpl = EnemyTemplate(FighterRecord("e"));
    Enemy* near1 = SpawnAt(tmpl, {0.3f, 0});
    Enemy* near2 = SpawnAt(tmpl, {-0.3f, 0});
    // Inside the weapon's range of 3 but outside the roar's zone of 0.5, so only the zone can
    // decide that it is spared.
    Enemy* far = SpawnAt(tmpl, {2.5f, 0});
    // One frame is enough for the skill to start, so the cooldown of 10 s does not hold back the
    // first use.
    Engine::Step(kFrame);
    EXPECT_EQ(a->state, CharacterState::UsingSkill);
    RunSeconds(0.6);
    EXPECT_FLOAT_EQ(near1->health.GetCurrentValue(), 80);
    EXPECT_FLOAT_EQ(near2->health.GetCurrentValue(), 80);
    EXPECT_TRUE(near1->stunnedEffect.IsRunning());
    EXPECT_FLOAT_EQ(far->health.GetCurrentValue(), 100);
    EXPECT_FALSE(far->stunnedEffect.IsRunning());
    // +30 % damage on the user's weapon for 15 s.
    EXPECT_FLOAT_EQ(a->weapons[0]->damage.GetCurrentValue(), 52);
}
}  // namespace
