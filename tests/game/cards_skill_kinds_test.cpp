// The skill card kinds on a small battle: what each cast does to the fighters, by star.
#include "battle/units/TargetLife.h"
#include "battle/weapons/Weapon.h"
#include "cards/skill/MeteoriteFallZone.h"
#include "cards/skill/SkillCardBurn.h"
#include "cards/skill/SkillCardDemonAura.h"
#include "cards/skill/SkillCardFreeze.h"
#include "cards/skill/SkillCardGigantificationRay.h"
#include "cards/skill/SkillCardGreenTentacle.h"
#include "cards/skill/SkillCardHeal.h"
#include "cards/skill/SkillCardMeatSupply.h"
#include "cards/skill/SkillCardMeteorite.h"
#include "cards/skill/SkillCardPoison.h"
#include "cards/skill/SkillCardSwing.h"
#include "cards/skill/SkillCardWeb.h"
#include "cards/skill/SkillCardWindAura.h"
#include "cards_skill_kinds_fixture.h"
#include "engine/animation/Skeleton.h"

namespace {
// Casts the card kinds on fighters placed by hand, lets game time run, and compares health,
// modifiers and spawned effects with numbers worked out from the star. Damage percentages usually
// refer to the fixture's reference damage of 100, and fighters start with 1000 health, so an
// upgrade value of 20 means 20 points. A cast reaches whatever stands in the battle's lists, so
// loops remove their fighters before the next case. Waits are chosen to end between ticks, which
// keeps the expected counts clear of frame rounding. Fighter objects are pooled, so several tests
// check that nothing of a cast stays on one.
class SkillKindTest : public SkillKindFixture {};

TEST_F(SkillKindTest, BurnTicksEveryEnemyFighterForItsStarsDurationAndSparesTheBase) {
    struct Case {
        int star;
        double after;
        float health;
    };
    // 20 % of 100 a tick, the first at once: 4 ticks at star 0, 5 at stars 1 and 2, 7 from 3.
    const Case cases[] = {{0, 0, 980}, {0, 3.5, 920}, {0, 8, 920},
                          {1, 8, 900}, {3, 6.5, 860}, {3, 9, 860}};
    // Stands through all the cases, so a single leaked tick from any of the casts would show in
    // its final 500.
    BaseEnemy* base = SpawnEnemyBase({2.4f, 0, 0}, 500);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "star " << c.star << " after " << c.after);
        auto* burn = Card<SkillCardBurn>("Burn", c.star, {20});
        Enemy* a = EnemyAt({0, 0, 0});
        Enemy* b = EnemyAt({1, 0, 0});
        EXPECT_TRUE(burn->CanUseSkillCard(battle->allies, battle->enemies, NoButtons()));
        burn->UseSkillCard(battle->allies, battle->enemies, NoButtons());
        // 3.5 s covers the ticks at 0, 1, 2 and 3 s, so 4 * 20 = 80 is gone. The same 920 at 8 s
        // shows that the burn has ended and not merely paused.
        RunSeconds(c.after);
        EXPECT_FLOAT_EQ(Health(a), c.health);
        EXPECT_FLOAT_EQ(Health(b), c.health);
        // A fighter left here would be burned again by the next case's cast and would make the
        // last CanUseSkillCard true.
        a->DespawnCharacter();
        b->DespawnCharacter();
    }
    EXPECT_FLOAT_EQ(Health(base), 500);
    auto* burn = Card<SkillCardBurn>("Burn", 0);
    // Both fighters are gone but the base still stands, so a base alone does not make the card
    // usable.
    EXPECT_FALSE(burn->CanUseSkillCard(battle->allies, battle->enemies, NoButtons()));
}

TEST_F(SkillKindTest, BurnAtStarFourMakesBurningEnemiesTakeHalfAgainAfterTheFirstTick) {
    auto* burn = Card<SkillCardBurn>("Burn", 4, {20});
    Enemy* e = EnemyAt({0, 0, 0});
    burn->UseSkillCard(battle->allies, battle->enemies, NoButtons());
    // The extra damage is put on after the first tick, so that tick still takes the plain 20.
    EXPECT_FLOAT_EQ(Health(e), 980);
    RunSeconds(1.5);
    // The second tick takes 20 raised by 50 %, which is 30: 980 - 30 = 950.
    EXPECT_FLOAT_EQ(Health(e), 950);
    RunSeconds(7);  // 7 ticks in all, then the +50 is gone with the burn
    EXPECT_FLOAT_EQ(Health(e), 980 - 6 * 30);
    EXPECT_FLOAT_EQ(e->damageAdjustment.GetCurrentValue(), 0);
}

TEST_F(SkillKindTest, ABurningEnemyThatDiesLeavesOneBlastPerRunningBurnFromStarTwo) {
    struct Case {
        int star;
        int casts;
        double waitBeforeDeath;
        int blasts;
    };
    // Two casts run as two burns side by side and each leaves its own blast. Star 1 has none, and
    // in the third case the five ticks of star 2 are over by 6 s, so that death leaves nothing.
    const Case cases[] = {{2, 2, 1, 2}, {1, 2, 1, 0}, {2, 1, 6, 0}, {4, 1, 0.5, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "star " << c.star << ", " << c.casts << " casts");
        // A value of 1 takes one point a tick, so the burn itself cannot kill before the hit below
        // does.
        auto* burn = Card<SkillCardBurn>("Burn", c.star, {1});
        Enemy* e = EnemyAt({0, 0, 0});
        for (int i = 0; i < c.casts; ++i)
            burn->UseSkillCard(battle->allies, battle->enemies, NoButtons());
        RunSeconds(c.waitBeforeDeath);
        e->TakeDamage(5000, false);
        // Counted with no engine step in between: the blasts are created inside the call that
        // kills.
        EXPECT_EQ(Effects("BurnBlastZone"), c.blasts);
        RunSeconds(0.6);
        // The blasts must also be gone so that the next case counts from zero.
        EXPECT_EQ(Effects("BurnBlastZone"), 0);
    }
}

TEST_F(SkillKindTest, ABlastHurtsEnemiesByTheirOwnMaximumOnceEachAndNeverAllies) {
    auto* burn = Card<SkillCardBurn>("Burn", 2, {1});
    Enemy* dying = EnemyAt({0, 0, 0});
    Enemy* near = EnemyAt({0.2f, 0, 0});
    Enemy* far = EnemyAt({1.5f, 0, 0});
    Ally* ally = AllyAt({-0.2f, 0, 0});
    burn->UseSkillCard(battle->allies, battle->enemies, NoButtons());
    RunSeconds(0.5);
    // Both also burn from the cast, so their health is taken after the first tick. The 0.3 s that
    // follow end at 0.8 s, before the tick at 1 s, and the difference is the blast's alone.
    const float nearBefore = Health(near), farBefore = Health(far);
    dying->TakeDamage(5000, false);
    RunSeconds(0.3);
    // near is at 999 after its first tick. A loss of exactly 150 is 15 % of the maximum 1000; 15 %
    // of the current health would be 149.85.
    EXPECT_FLOAT_EQ(Health(near), nearBefore - 150);
    EXPECT_FLOAT_EQ(Health(far), farBefore);
    EXPECT_FLOAT_EQ(Health(ally), 1000);
}

TEST_F(SkillKindTest, AFirstTickThatKillsLeavesNoHandlerForTheUnitsNextLife) {
    // 5000 % of 100 is 5000 damage, so the target dies inside UseSkillCard, on the first tick. A
    // death handler added after that tick would stay on a unit that is already dead.
    auto* burn = Card<SkillCardBurn>("Burn", 2, {5000});
    Enemy* e = EnemyAt({0, 0, 0});
    burn->UseSkillCard(battle->allies, battle->enemies, NoButtons());
    EXPECT_TRUE(e->isDeath);
    // One frame lets the dead unit go back to the pool, so the next spawn can receive it.
    Engine::Step(kFrame);
    // The pool hands the same object out again: it carries nothing of the last cast.
    Enemy* again = EnemyAt({0, 0, 0});
    // A precondition of the check below: on a different object an empty onDie would prove nothing.
    EXPECT_EQ(again, e);
    EXPECT_TRUE(again->onDie.Empty());
}

TEST_F(SkillKindTest, HealRestoresPartOfTheMissingHealthAndItsStarsStackAsSpecified) {
    struct Case {
        int star;
        float after;             // health right after the cast
        float afterThree;        // health 3.5 s later
        float damageAdjustment;  // damage taken change right after
    };
    const Case cases[] = {
        {0, 700, 700, 0}, {1, 700, 700, -10}, {2, 750, 850, -10}, {3, 750, 850, -15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.star);
        auto* heal = Card<SkillCardHeal>("Heal", c.star, {50});
        Ally* a = AllyAt({0, 0, 0});
        Ally* full = AllyAt({0.5f, 0, 0});
        // Leaves 400 of 1000. Half of the missing 600 is 300, giving 700. From star 2 a 50 is
        // added at 0, 1 and 2 s, which makes 750 at once and 850 in the end.
        a->health.ReduceCurrentValue(600, 0, 1000);
        heal->UseSkillCard(battle->allies, battle->enemies, NoButtons());
        EXPECT_FLOAT_EQ(Health(a), c.after);
        EXPECT_FLOAT_EQ(Health(full), 1000);
        EXPECT_FLOAT_EQ(a->damageAdjustment.GetCurrentValue(), c.damageAdjustment);
        // Star 3's -15 takes the place of the earlier -10 and does not add up to -25, so there is
        // at most one temporary modifier.
        EXPECT_LE(a->damageAdjustment.temporaryModifiers.size(), 1u);
        RunSeconds(3.5);
        EXPECT_FLOAT_EQ(Health(a), c.afterThree);
        EXPECT_FLOAT_EQ(a->damageAdjustment.GetCurrentValue(), 0);
        a->DespawnCharacter();
        full->DespawnCharacter();
    }
}

TEST_F(SkillKindTest, TheSproutHealsAlliesWhileTheyStandInItForItsThreeSeconds) {
    // A value of 0 turns off the share of missing health, leaving just the fixed heals of the
    // stars to measure.
    auto* heal = Card<SkillCardHeal>("Heal", 4, {0});
    Ally* stays = AllyAt({0, 0, 0});
    stays->health.ReduceCurrentValue(800, 0, 1000);
    heal->UseSkillCard(battle->allies, battle->enemies, NoButtons());
    // Star 2's own heal: 50 at 0, 1, 2 s. The sprout: 30 at 0, 1, 2 s while inside.
    RunSeconds(0.1);
    EXPECT_EQ(Effects("HealingPlantSprout"), 1);
    RunSeconds(3.5);
    // The total is 440, far from the maximum of 1000, so a tick too many could not be hidden by
    // the cap.
    EXPECT_FLOAT_EQ(Health(stays), 200 + 150 + 90);
    EXPECT_EQ(Effects("HealingPlantSprout"), 0);
}

TEST_F(SkillKindTest, MeteoriteFallsOnWalkableGroundAndHitsEachEnemyInTheBlastOnce) {
    struct Case {
        int star;
        bool stunned;
    };
    for (Case c : {Case{0, false}, Case{2, true}}) {
        SCOPED_TRACE(c.star);
        auto* meteor = Card<SkillCardMeteorite>("Meteorite", c.star, {300});
        Enemy* in = EnemyAt({0.5f, 0, 0});
        // Off the drop point by 0.2 across and 0.05 up, it still takes the full 300: the damage
        // does not fall off with distance.
        Enemy* edge = EnemyAt({0.7f, 0.05f, 0});
        Enemy* out = EnemyAt({1.5f, 0, 0});
        Ally* ally = AllyAt({0.5f, 0.1f, 0});
        BaseEnemy* base = SpawnEnemyBase({0.5f, 0, 0}, 500);
        const Vector3 drop{0.5f, 0, 0};
        ASSERT_TRUE(meteor->DragCondition(battle->allies, battle->enemies, drop));
        meteor->UseSkillCard(battle->allies, battle->enemies, NoButtons(), drop);
        RunSeconds(1.3);
        // The rock is still falling at 1.3 s. The damage belongs to the landing, not to the cast.
        EXPECT_FLOAT_EQ(Health(in), 1000);
        RunSeconds(0.5);
        EXPECT_FLOAT_EQ(Health(in), 700);
        EXPECT_FLOAT_EQ(Health(edge), 700);
        EXPECT_FLOAT_EQ(Health(out), 1000);
        EXPECT_FLOAT_EQ(Health(ally), 1000);
        EXPECT_FLOAT_EQ(Health(base), 500);
        EXPECT_EQ(in->stunnedEffect.IsRunning(), c.stunned);
        RunSeconds(1);
        EXPECT_EQ(Effects("MeteoriteFallZone"), 0);
        // A second after the hit the health is still 700, so standing in the blast zone while it
        // lasts does not hurt again.
        EXPECT_FLOAT_EQ(Health(in), 700);
        // The next case places its own fighters and base at the same spots, so these must be gone
        // first. The base is removed through its game object.
        for (Character* f : std::vector<Character*>{in, edge, out, ally}) f->DespawnCharacter();
        ::DestroyImmediate(base->GetGameObject());
    }
}

TEST_F(SkillKindTest, MeteoriteIsDroppedOnlyOnTheLaneAndGrowsFromStarThree) {
    auto* meteor = Card<SkillCardMeteorite>("Meteorite", 0);
    struct Case {
        Vector3 at;
        bool ok;
    };
    const Case cases[] = {{{0, 0, 0}, true},
                          {{2.9f, 0.7f, 0}, true},
                          {{0, 1.5f, 0}, false},
                          {{4, 0, 0}, false},
                          {{0, -3, 0}, false}};
    // The accepted points lie on the lane, one of them near its corner. The refused ones are above
    // it, beyond its right end and below it.
    for (const Case& c : cases)
        EXPECT_EQ(meteor->DragCondition(battle->allies, battle->enemies, c.at), c.ok)
            << c.at.x << "," << c.at.y;
    EXPECT_EQ(meteor->Size().x, 1);
    meteor->SetStar(3);
    EXPECT_EQ(meteor->Size().x, 1.5f);
    EXPECT_EQ(meteor->CooldownTime(), 115);
    // Without the lane's grid nothing is walkable, logged once.
    battle->pathGraph->graphs.resize(1);
    errors.clear();
    EXPECT_FALSE(meteor->DragCondition(battle->allies, battle->enemies, {0, 0, 0}));
    // Asked twice on purpose: the second refusal may not add another error line. The bound also
    // accepts no line at all.
    EXPECT_FALSE(meteor->DragCondition(battle->allies, battle->enemies, {0, 0, 0}));
    EXPECT_LE(errors.size(), 1u);
}

TEST_F(SkillKindTest, AStarFourMeteorLeavesAPatchThatBurnsWhoStaysInIt) {
    // With a value of 0 the impact does no damage, so the loss measured below comes from the
    // burning patch alone.
    auto* meteor = Card<SkillCardMeteorite>("Meteorite", 4, {0});
    Enemy* stays = EnemyAt({0, 0, 0});
    meteor->UseSkillCard(battle->allies, battle->enemies, NoButtons(), {0, 0, 0});
    // Just past the landing, when the patch has appeared.
    RunSeconds(1.45);
    EXPECT_EQ(Effects("MeteoriteBurnZone"), 1);
    // 7 % of 1000 at once and at 1, 2, 3 and 4 s: 350.
    RunSeconds(5.5);
    // Five ticks of 70 take 350. The small tolerance covers the float rounding of 7 %.
    EXPECT_NEAR(Health(stays), 650, 0.01);
    EXPECT_EQ(Effects("MeteoriteBurnZone"), 0);
}
}  // namespace

namespace {
// Kinds that are cast with no drop point: they pick their targets from the battle's lists.
class SkillClickKindTest : public SkillKindFixture {};

TEST_F(SkillClickKindTest, FreezeStunsHitsAndSlowsByStarAndSparesWhatImmunityProtects) {
    struct Case {
        int star;
        bool immune;
        float health;  // right after the cast (1000 of 2000 left)
        bool stunned;
        float slowAfterThaw;  // move speed change 0.5 s after the stun ends
    };
    const Case cases[] = {{0, false, 1000, true, 0},
                          {2, false, 700, true, 0},
                          {3, false, 700, true, -0.2f},
                          {3, true, 700, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "star " << c.star << (c.immune ? " immune" : ""));
        auto* freeze = Card<SkillCardFreeze>("Freeze", c.star, {2});
        Enemy* e = EnemyAt({0, 0, 0});
        e->health.ResetBaseValue(2000, 0, kLargestStat);
        // The maximum is raised first, then 1000 is taken away, so the fighter stands at half
        // health and has room for the 300 that star 2 adds.
        e->health.ReduceCurrentValue(1000, 0, 2000);
        // Lasts 10 s, well past the check at 2.5 s. Immunity keeps off the stun and the slow, but
        // the 300 damage still lands, as the last case shows.
        if (c.immune) e->OnCrowdControlImmunity("test", 10, nullptr, nullptr);
        // Read before the cast, so the expected slow is measured against the fighter's own
        // unmodified speed.
        const float speed = e->moveSpeed.GetCurrentValue();
        freeze->UseSkillCard(battle->allies, battle->enemies, NoButtons());
        EXPECT_FLOAT_EQ(Health(e), c.health);
        EXPECT_EQ(e->stunnedEffect.IsRunning(), c.stunned);
        // The stun lasts the upgrade value, 2 s, so this ends 0.5 s after the thaw, when star 3's
        // slow is running.
        RunSeconds(2.5);
        EXPECT_FALSE(e->stunnedEffect.IsRunning());
        EXPECT_NEAR(e->moveSpeed.GetCurrentValue(), speed * (1 + c.slowAfterThaw), 1e-4);
        e->DespawnCharacter();
    }
    EXPECT_EQ(Card<SkillCardFreeze>("Freeze", 0)->CooldownTime(), 30);
    EXPECT_EQ(Card<SkillCardFreeze>("Freeze", 1)->CooldownTime(), 25);
}

TEST_F(SkillClickKindTest, WebRootsASecondLongerFromStarThreeAndSlowsAttacksFromStarTwo) {
    auto* web = Card<SkillCardWeb>("Web", 3, {2, 2.5f});
    EXPECT_FLOAT_EQ(web->EffectDuration(), 3);
    // The extra second of star 3 is in both values, 2 + 1 = 3 and 2.5 + 1 = 3.5, so the step shown
    // stays 0.5.
    EXPECT_EQ(web->EffectDurationString(), "<color=#FEFC41>3</color><color=#01FF00>(+0.5)</color>");
    Enemy* e = EnemyAt({0, 0, 0});
    web->UseSkillCard(battle->allies, battle->enemies, NoButtons());
    EXPECT_TRUE(e->rootedEffect.IsRunning());
    EXPECT_NEAR(e->weapons[0]->attackSpeed.GetCurrentValue(), 0.8f, 1e-4);
    RunSeconds(2.5);
    // Without the extra second the root would have ended at 2 s.
    EXPECT_TRUE(e->rootedEffect.IsRunning());
    RunSeconds(1);
    EXPECT_FALSE(e->rootedEffect.IsRunning());
    EXPECT_NEAR(e->weapons[0]->attackSpeed.GetCurrentValue(), 1, 1e-4);
}

TEST_F(SkillClickKindTest, SwingAndWindAuraBoostAlliesForSevenOrTenSecondsByStar) {
    struct Case {
        int star;
        double during, after;
    };
    for (Case c : {Case{1, 6.5, 7.5}, Case{3, 9.5, 10.5}}) {
        SCOPED_TRACE(c.star);
        auto* swing = Card<SkillCardSwing>("Swing", c.star, {30});
        auto* wind = Card<SkillCardWindAura>("WindAura", c.star, {30});
        Ally* a = AllyAt({0, 0, 0});
        swing->UseSkillCard(battle->allies, battle->enemies, NoButtons());
        wind->UseSkillCard(battle->allies, battle->enemies, NoButtons());
        RunSeconds(c.during);
        // Between them the two cards raise attack speed and move speed by 30 % each, from 1 to
        // 1.3. The checks half a second before and after the end pin the length to 7 s at star 1
        // and 10 s at star 3.
        EXPECT_NEAR(a->weapons[0]->attackSpeed.GetCurrentValue(), 1.3f, 1e-4);
        EXPECT_NEAR(a->moveSpeed.GetCurrentValue(), 1.3f, 1e-4);
        // Wind Aura's +20 % weapon damage comes from star 2.
        EXPECT_NEAR(a->weapons[0]->damage.GetCurrentValue(), c.star >= 2 ? 120 : 100, 1e-3);
        // Runs just the rest of the time, so the checks below happen c.after seconds after the
        // cast.
        RunSeconds(c.after - c.during);
        EXPECT_NEAR(a->weapons[0]->attackSpeed.GetCurrentValue(), 1, 1e-4);
        EXPECT_NEAR(a->moveSpeed.GetCurrentValue(), 1, 1e-4);
        a->DespawnCharacter();
    }
    // Star 4: melee damage +30 % (Swing) and +20 % (Wind Aura), damage taken -20.
    auto* swing = Card<SkillCardSwing>("Swing", 4, {30});
    auto* wind = Card<SkillCardWindAura>("WindAura", 4, {30});
    Ally* a = AllyAt({0, 0, 0});
    swing->UseSkillCard(battle->allies, battle->enemies, NoButtons());
    wind->UseSkillCard(battle->allies, battle->enemies, NoButtons());
    // The two bonuses are added before they are applied: 100 * (1 + 0.3 + 0.2) = 150. Multiplied
    // one after the other they would give 156.
    EXPECT_NEAR(a->weapons[0]->damage.GetCurrentValue(), 150, 1e-3);
    EXPECT_FLOAT_EQ(a->criticalRate.GetCurrentValue(), 5);
    EXPECT_FLOAT_EQ(a->damageAdjustment.GetCurrentValue(), -20);
}

TEST_F(SkillClickKindTest, MeatSupplyTurnsTheSacrificedIntoCappedFood) {
    struct Case {
        int star;
        std::vector<int> costs;
        float percent;
        int64_t food;
    };
    const Case cases[] = {{0, {30, 41}, 50, 36},  // round(35.5)
                          {0, {1000}, 50, 150},   // capped below star 2
                          {2, {1000}, 50, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.food);
        auto* meat = Card<SkillCardMeatSupply>("MeatSupply", c.star, {c.percent});
        battle->status = BattleStatus::InProgress;
        // Emptied for each case, so the food read afterwards is exactly what the cast gave.
        battle->battleUI->currentFood = 0;
        std::vector<Ally*> sacrificed;
        for (int cost : c.costs) {
            Ally* a = AllyAt({0, 0, 0});
            a->foodToSummon.baseValue = cost;
            sacrificed.push_back(a);
        }
        meat->UseSkillCard(battle->allies, battle->enemies, NoButtons());
        // (30 + 41) * 50 % is 35.5, rounded once on the sum to 36. For a cost of 1000 the half
        // would be 500, which is cut to 150 at star 0 and 300 at star 2.
        EXPECT_EQ(battle->CurrentFood(), c.food);
        for (Ally* a : sacrificed) EXPECT_TRUE(a->isDeath);
        EXPECT_TRUE(SkillCard::AllyFighters(battle->allies).empty());
        battle->status = BattleStatus::None;
        // The cost was written onto pooled objects, so it is put back; otherwise a later ally on
        // the same object would start with a cost of 30, 41 or 1000.
        for (Ally* a : sacrificed) a->foodToSummon.baseValue = 1;
    }
    // Star 3: a figurehead stands where the first ally stood and survives.
    auto* meat = Card<SkillCardMeatSupply>("MeatSupply", 3, {50});
    AllyAt({0.4f, 0.1f, 0});
    meat->UseSkillCard(battle->allies, battle->enemies, NoButtons());
    auto left = SkillCard::AllyFighters(battle->allies);
    // The ally that was sacrificed is gone, and the figurehead is neither sacrificed itself nor
    // doubled.
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->GetGameObject()->Name().rfind("skill_figurehead", 0), 0u);
    EXPECT_NEAR(left[0]->GetTransform()->Position().x, 0.4f, 1e-4);
}
}  // namespace

namespace {
// Kinds that are cast at a point: some leave something on the ground there, others need an ally at
// that point.
class SkillDropKindTest : public SkillKindFixture {};

TEST_F(SkillDropKindTest, PoisonSlowsWhileInsidePoisonsForFiveTicksAndLetsGoOnLeaving) {
    auto* poison = Card<SkillCardPoison>("Poison", 0, {10});
    Enemy* stays = EnemyAt({0, 0, 0});
    Enemy* leaves = EnemyAt({0.1f, 0, 0});
    const float speed = stays->moveSpeed.GetCurrentValue();
    poison->UseSkillCard(battle->allies, battle->enemies, NoButtons(), {0, 0, 0});
    // The zone finds the fighters inside it on an engine step, so one frame has to pass before the
    // first tick and the slow can be seen.
    Engine::Step(kFrame);
    // 10 % of 100 at once, then once a second.
    EXPECT_FLOAT_EQ(Health(stays), 990);
    EXPECT_NEAR(stays->moveSpeed.GetCurrentValue(), speed * 0.8f, 1e-4);
    RunSeconds(2.4);
    leaves->GetTransform()->SetPosition({2, 0, 0});
    // Gives the zone time to notice the exit and still ends before the tick at 3 s, so leaves has
    // taken three ticks: 1000 - 3 * 10 = 970.
    RunSeconds(0.1);
    EXPECT_FLOAT_EQ(Health(leaves), 970);
    EXPECT_NEAR(leaves->moveSpeed.GetCurrentValue(), speed, 1e-4);
    // Leaving must also take off the death handler, or this fighter dying elsewhere would still
    // count as poisoned.
    EXPECT_TRUE(leaves->onDie.Empty());
    RunSeconds(3);
    EXPECT_FLOAT_EQ(Health(leaves), 970);
    // Five ticks, at 0, 1, 2, 3 and 4 s, take 50 in all.
    EXPECT_FLOAT_EQ(Health(stays), 950);
    // The cloud is gone: full speed again.
    EXPECT_NEAR(stays->moveSpeed.GetCurrentValue(), speed, 1e-4);
    EXPECT_EQ(Effects("PoisonZone"), 0);
    EXPECT_TRUE(stays->onDie.Empty());
}

TEST_F(SkillDropKindTest, APoisonedEnemyDyingAtStarFourLeavesABugThatExplodesWhenItDies) {
    auto* poison = Card<SkillCardPoison>("Poison", 4, {10});
    Enemy* dies = EnemyAt({0, 0, 0});
    Enemy* near = EnemyAt({0.15f, 0, 0});
    poison->UseSkillCard(battle->allies, battle->enemies, NoButtons(), {0, 0, 0});
    Engine::Step(kFrame);
    EXPECT_FLOAT_EQ(dies->damageAdjustment.GetCurrentValue(), 10);
    // Counted before the kill, so the bug can be recognised as the one ally added. It appears
    // inside the killing call and is last in the list.
    const size_t alliesBefore = SkillCard::AllyFighters(battle->allies).size();
    dies->TakeDamage(1e6, false);
    auto allies = SkillCard::AllyFighters(battle->allies);
    ASSERT_EQ(allies.size(), alliesBefore + 1);
    Ally* bug = allies.back();
    const float nearBefore = Health(near);
    bug->TakeDamage(1e6, false);
    // Ends well before the poison's next tick at 1 s, so the loss is the explosion's alone. near
    // is still in the cloud and takes 10 % more: 150 becomes 165.
    RunSeconds(0.2);
    // 15 % of its own 1000, once, less what its poison ticked meanwhile (with +10 % inside).
    EXPECT_NEAR(nearBefore - Health(near), 150 * 1.1f, 0.01);
}

TEST_F(SkillDropKindTest, TheTentacleRisesFightsSinksAndDiesOnlyInItsOwnLife) {
    auto* tentacle = Card<SkillCardGreenTentacle>("GreenTentacle", 0, {80});
    ASSERT_NE(tentacle, nullptr);
    tentacle->UseSkillCard(battle->allies, battle->enemies, NoButtons(), {0, 0, 0});
    auto allies = SkillCard::AllyFighters(battle->allies);
    ASSERT_EQ(allies.size(), 1u);
    Ally* t = allies[0];
    EXPECT_FLOAT_EQ(t->weapons[0]->damage.GetCalculatedBaseValue(), 80);  // 80 % of 100
    // While it rises it is on the field but disabled. It is enabled by 1.1 s and disabled again by
    // 16.1 s, when it sinks.
    EXPECT_FALSE(t->Enabled());
    RunSeconds(1.1);
    EXPECT_TRUE(t->Enabled());
    RunSeconds(15);
    EXPECT_FALSE(t->Enabled());
    RunSeconds(0.9);
    // At 17.0 s it is still alive, and 0.1 s later it is dead, so death comes at the end of
    // sinking and not when the fighting stops.
    EXPECT_FALSE(t->isDeath);
    RunSeconds(0.1);
    EXPECT_TRUE(t->isDeath);

    // Killed at 5 s, its pooled object comes back as a later tentacle: the first one's steps
    // leave the second alone.
    tentacle->UseSkillCard(battle->allies, battle->enemies, NoButtons(), {0, 0, 0});
    Ally* first = SkillCard::AllyFighters(battle->allies).front();
    RunSeconds(5);
    first->TakeDamage(1e6, false);
    // Lets the killed tentacle go back to the pool before the next cast asks for one.
    Engine::Step(kFrame);
    RunSeconds(10);
    // Cast about 15 s after the first. At the check 2.5 s later the first one's sink and death
    // times have both passed, while the second is still early in its own life. Steps that looked
    // at the object alone, without asking which life it is in, would disable or kill it here.
    tentacle->UseSkillCard(battle->allies, battle->enemies, NoButtons(), {0, 0, 0});
    Ally* second = SkillCard::AllyFighters(battle->allies).front();
    EXPECT_EQ(second, first);  // the same pooled object
    RunSeconds(2.5);           // past the first one's 17.067 s
    EXPECT_FALSE(second->isDeath);
    EXPECT_TRUE(second->Enabled());
    EXPECT_EQ(Card<SkillCardGreenTentacle>("GreenTentacle", 4)->StackAmount(), 2);
}

TEST_F(SkillDropKindTest, AGiantCarriesAPoolThatHealsItUpToItsMaximumWithOneHook) {
    struct Case {
        float taken;
        float end;
    };
    // The pool lifts the maximum from 1000 to 3000. After 1500 damage 1500 remain, which is cut to
    // 1000 when the pool ends; after 2500 damage 500 remain and are kept as they are.
    for (Case c : {Case{1500, 1000}, Case{2500, 500}}) {
        SCOPED_TRACE(c.taken);
        auto* ray = Card<SkillCardGigantificationRay>("GigantificationRay", 0, {8});
        Ally* a = AllyAt({0, 0, 0});
        // The drop has to hit the ally's body, so its centre is used and not the position it was
        // placed at.
        const Vector3 on = a->CenterPosition();
        ASSERT_TRUE(ray->DragCondition(battle->allies, battle->enemies, on));
        EXPECT_FALSE(ray->DragCondition(battle->allies, battle->enemies, {1.5f, 0, 0}));
        ray->UseSkillCard(battle->allies, battle->enemies, NoButtons(), on);
        // A second cast on a running giant neither raises the maximum to 5000 nor adds a second
        // hook.
        ray->UseSkillCard(battle->allies, battle->enemies, NoButtons(), on);
        EXPECT_FLOAT_EQ(a->health.GetCalculatedBaseValue(), 3000);
        EXPECT_FLOAT_EQ(Health(a), 3000);
        EXPECT_EQ(ray->HookCount(a), 1u);
        a->TakeDamage(c.taken, false);
        // The value 8 is the length in seconds, so the effect has just ended.
        RunSeconds(8.5);
        EXPECT_FLOAT_EQ(a->health.GetCalculatedBaseValue(), 1000);
        EXPECT_FLOAT_EQ(Health(a), c.end);
        EXPECT_EQ(ray->HookCount(a), 0u);
        a->DespawnCharacter();
    }
}

TEST_F(SkillDropKindTest, DemonAuraSummonsADemonBesideAMeleeHostThatDiesWithIt) {
    auto* aura = Card<SkillCardDemonAura>("DemonAura", 0, {60});
    ASSERT_NE(aura, nullptr);
    // No ally is on the field yet, so the card has no host and cannot be used.
    EXPECT_FALSE(aura->CanUseSkillCard(battle->allies, battle->enemies, NoButtons()));
    Ally* host = AllyAt({0, 0, 0});
    // Set apart from the reference damage of 100 on purpose: the demon gets 60 % of its host's
    // weapon, 120, where the reference would give 60. It must be set before the cast.
    host->weapons[0]->damage.baseValue = 200;
    const Vector3 on = host->CenterPosition();
    ASSERT_TRUE(aura->DragCondition(battle->allies, battle->enemies, on));
    aura->UseSkillCard(battle->allies, battle->enemies, NoButtons(), on);
    auto allies = SkillCard::AllyFighters(battle->allies);
    ASSERT_EQ(allies.size(), 2u);
    Ally* demon = allies[1];
    EXPECT_FLOAT_EQ(demon->weapons[0]->damage.GetCalculatedBaseValue(), 120);
    EXPECT_FLOAT_EQ(demon->weapons[0]->attackRange.GetCalculatedBaseValue(), 0.9f);
    EXPECT_FLOAT_EQ(host->damageAdjustment.GetCurrentValue(), -10);
    // The star's skin is the demon's look.
    EXPECT_EQ(demon->skeletonAnimation->Skin(), "0");
    EXPECT_EQ(demon->bodySprite->sprite, "unit_skill_demon_0");
    ASSERT_EQ(host->assistCharacters.size(), 1u);
    host->TakeDamage(1e6, false);
    // No engine step lies between the two lines: the host's death kills the demon within the same
    // call.
    EXPECT_TRUE(demon->isDeath);
    EXPECT_EQ(aura->previewSkillObjectTemplates.size(), 5u);
}
}  // namespace
