// The support card kinds on a small battlefield, seeded: the bee waves and their split, the
// suicide soldier's strength, the horse's troops at its death animation's event, the tornado's
// push, Sutando's stacks and spirits, and the per-unit cards' hooks.
#include <algorithm>
#include <set>

#include "battle/campaign/Timeline.h"
#include "battle/character_skills/CharacterSkill.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/skills/SkillButtonLayout.h"
#include "battle/skills/SkillCardController.h"
#include "battle/skills/UseSkillCardButton.h"
#include "battle_fixture.h"
#include "cards/support/BeeAlly.h"
#include "cards/support/BeeEnemy.h"
#include "cards/support/BeeHiveRuntime.h"
#include "cards/support/CrystalFall.h"
#include "cards/support/SuicideSoldierAlly.h"
#include "cards/support/SupportCardBeeHive.h"
#include "cards/support/SupportCardBigLight.h"
#include "cards/support/SupportCardBugCave.h"
#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardCrystalMine.h"
#include "cards/support/SupportCardDodgeMaster.h"
#include "cards/support/SupportCardGraveyard.h"
#include "cards/support/SupportCardPoisonMushroom.h"
#include "cards/support/SupportCardRushSite.h"
#include "cards/support/SupportCardSutando.h"
#include "cards/support/SupportCardTheTrojanHorse.h"
#include "cards/support/SupportCardWizardTower.h"
#include "cards/support/Tornado.h"
#include "cards/support/TrojanHorseAlly.h"
#include "core/data/DataController.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/Random.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/store/KeyValueStore.h"

namespace {
// The record comes in by value, so the caller's copy keeps its own animations; the extra ones go
// after those already there.
nlohmann::json WithAnimations(nlohmann::json record, const std::vector<nlohmann::json>& extra) {
    for (const auto& a : extra) record["animations"].push_back(a);
    return record;
}
// Times are in seconds from the animation's start. With no events the "events" key is left out
// altogether, since the array comes into being at the first push_back.
nlohmann::json Anim(const std::string& name, double duration,
                    std::vector<std::pair<std::string, double>> events = {}) {
    nlohmann::json a = {{"name", name}, {"duration", duration}};
    for (auto& [n, t] : events) a["events"].push_back({{"name", n}, {"time", t}});
    return a;
}

// Adds a support card controller and known fighters to the battle fixture. The expected numbers
// below derive from these: the model has 80 health and deals 10 damage, while an enemy kind has
// 100 health. Change either and the expectations have to be worked out again.
class SupportKindsTest : public BattleFixture {
protected:
    SupportCardController* cards = nullptr;
    FreeUnlockCondition unlocked;
    Ally* model = nullptr;
    Enemy* enemyKind = nullptr;

    void SetUp() override {
        BattleFixture::SetUp();
        // The store is opened before the controller is created and closed only after the base
        // TearDown has run, so it is there for the fixture's whole life.
        KeyValueStore::OpenInMemory();
        cards = GameObject::Create("SupportCards")->AddComponent<SupportCardController>();
        cards->unlockCondition = &unlocked;
        battle->status = BattleStatus::InProgress;
        nlohmann::json m = FighterRecord("model");
        m["health"] = 80;
        model = AllyTemplate(m);
        enemyKind = EnemyTemplate(FighterRecord("enemy"));
        // The model fills three places, so a card that reads the first, second or third ally kind
        // gets the same 80 health and 10 damage.
        battle->alliesJoinBattle = {model, model, model};
        battle->enemiesJoinBattle = {enemyKind};
        PlaceLane();
    }
    void TearDown() override {
        BattleFixture::TearDown();
        KeyValueStore::Close();
    }
    // Builds a template whose character component is T, which must derive from Character. The
    // fixture's templates list owns the object; the returned pointer is good only as long as that
    // list keeps it.
    template <class T>
    T* Fighter(const nlohmann::json& record, bool ally) {
        templates.push_back(BattleTemplates::MakeFighter(
            record, ally, [](GameObject* o) -> Character* { return o->AddComponent<T>(); }));
        return templates.back()->GetComponent<T>();
    }
    // Skips the offer and its panel: the card joins the pool and is picked at once, so hooks and
    // runtimes are set up as after a real pick.
    void Pick(SupportCard* card) {
        cards->supportCards.push_back(card);
        cards->OnSupportCardPicked(card);
    }
};

TEST_F(SupportKindsTest, BeeWavesSplitOneThreeTwoTwoOrThreeOneAndNobodyTargetsThem) {
    SupportCardBeeHive hive;
    // A bee needs both animations: it appears for 1.333 s, and the 0.5 s of vanishing is the half
    // second counted on top of its 15 s life below.
    const std::vector<nlohmann::json> bee{Anim("appear", 1.333), Anim("disappear", 0.5)};
    hive.beeAllyTemplate = Fighter<BeeAlly>(WithAnimations(FighterRecord("bee"), bee), true);
    hive.beeEnemyTemplate = Fighter<BeeEnemy>(WithAnimations(FighterRecord("bee_e"), bee), false);
    Pick(&hive);
    auto* runtime = cards->GetRuntime<BeeHiveRuntime>(&hive);
    ASSERT_NE(runtime, nullptr);
    // The first wave starts on the first frame, paused or not; its spawns run on game time.
    Time::SetTimeScale(0);
    // The runtime starts its wave here even though the game clock stands still.
    Engine::Step(kFrame);
    EXPECT_TRUE(runtime->hasSpawnedInitialBees);
    // The first bee comes at once, the rest only as game time runs.
    Engine::Step(kFrame);
    // A second frame at time scale 0 adds no bee: the other three wait for game time, which has
    // not moved.
    EXPECT_EQ(runtime->currentBees.size(), 1u);
    Time::SetTimeScale(1);
    // 0.7 s of game time is enough for the remaining three spawns, and far too short for the first
    // bee to expire.
    RunSeconds(0.7);
    ASSERT_EQ(runtime->currentBees.size(), 4u);
    EXPECT_TRUE(runtime->isTrackingBees);
    int players = 0;
    for (const UnitLife& life : runtime->currentBees) {
        Unit* b = life.Get();
        // Bees stand in neither battle list, so the type is the only thing that tells the two
        // sides apart.
        players += dynamic_cast<BeeAlly*>(b) ? 1 : 0;
        EXPECT_FALSE(battle->allies.Contains(b));
        EXPECT_FALSE(battle->enemies.Contains(b));
        // Both sides take the player's model: its best damage.
        auto* c = dynamic_cast<Character*>(b);
        EXPECT_FLOAT_EQ(c->weapons[0]->damage.GetCalculatedBaseValue(), model->MaxWeaponDamage());
    }
    // One to three of the four are the player's, so neither side ever gets a whole wave.
    EXPECT_GE(players, 1);
    EXPECT_LE(players, 3);
    // Each bee lasts 15 s and half a second more to vanish; 15 s later the next wave comes.
    RunSeconds(15.6);
    // One more frame lets the runtime see that the last bee is gone and switch from tracking to
    // its cooldown.
    Engine::Step(kFrame);
    EXPECT_TRUE(runtime->currentBees.empty());
    EXPECT_TRUE(runtime->isOnCooldown);
    // 15 s of cooldown plus about 0.7 s for the four staggered spawns, with a little to spare.
    RunSeconds(15.8);
    EXPECT_EQ(runtime->currentBees.size(), 4u);
    // Over many waves all three splits come, and only those.
    std::set<int> splits;
    // The split is random, so one wave proves little; thirty seeded ones are enough to meet 1, 2
    // and 3.
    for (int i = 0; i < 30; ++i) {
        // Each wave on its own: no watching, no automatic next wave.
        runtime->currentBees.clear();
        runtime->isTrackingBees = false;
        runtime->isOnCooldown = true;
        // The 30 rounds take about 21 s of game time, so a timer of a million seconds cannot run
        // out and mix an automatic wave into the count.
        runtime->timer = 1e6f;
        hive.SpawnBees();
        RunSeconds(0.7);
        ASSERT_EQ(runtime->currentBees.size(), 4u);
        int mine = 0;
        for (const UnitLife& life : runtime->currentBees)
            mine += dynamic_cast<BeeAlly*>(life.Get()) ? 1 : 0;
        // The set drops repeats, so the final comparison fails both on a missing split and on one
        // that should not occur.
        splits.insert(mine);
    }
    EXPECT_EQ(splits, (std::set<int>{1, 2, 3}));
}

// SpawnSuicideSoldier is called directly, without a pick; its result says whether the roll sent a
// soldier.
TEST_F(SupportKindsTest, RushSiteSendsASoldierAsStrongAsItsHealthOrNothing) {
    SupportCardRushSite rush;
    rush.suicideSoldierTemplate = Fighter<SuicideSoldierAlly>(FighterRecord("soldier"), true);
    // A float roll from 0 to 100 at most the chance: 30.0 sends a soldier, 30.1 does not.
    rush.effectChance = 30;
    const size_t before = battle->allies.size();
    // The queued value feeds the next roll, so it has to be queued right before the call it is
    // meant for.
    Random::QueueValues({30.1});
    EXPECT_FALSE(rush.SpawnSuicideSoldier());
    EXPECT_EQ(battle->allies.size(), before);
    Random::QueueValues({30.0});
    ASSERT_TRUE(rush.SpawnSuicideSoldier());
    ASSERT_EQ(battle->allies.size(), before + 1);
    auto* soldier = dynamic_cast<SuicideSoldierAlly*>(battle->allies.back());
    ASSERT_NE(soldier, nullptr);
    // Health and damage are both the model's health of 80; the model's own weapon damage of 10
    // plays no part.
    EXPECT_FLOAT_EQ(soldier->health.GetCalculatedBaseValue(), 80);
    EXPECT_FLOAT_EQ(soldier->weapons[0]->damage.GetCalculatedBaseValue(), 80);
    // A revived soldier looks for targets again.
    soldier->waitForAttackFinish = true;
    // The flag was set by hand, as if an attack were still under way. If the revival left it on,
    // the soldier would go on waiting for an attack that its death had cut off.
    soldier->TryRevive(0.5f);
    EXPECT_FALSE(soldier->waitForAttackFinish);
}

TEST_F(SupportKindsTest, TheHorsesTroopsComeAtTheEventOfItsDeathAnimationKindsZeroOneZeroOne) {
    // The age's army for the troops.
    nlohmann::json zero = FighterRecord("kind0"), one = FighterRecord("kind1");
    // The ids are what the test reads back from the spawned troops, so the two kinds must differ
    // in them.
    one["id"] = 1;
    Ally* kind0 = AllyTemplate(zero);
    Ally* kind1 = AllyTemplate(one);
    Timeline timeline;
    Age age;
    age.allies = {kind0, kind1, model};
    timeline.ages = {&age};
    auto* data = GameObject::Create("Data")->AddComponent<DataController>();
    data->timelines = {&timeline};
    SupportCardTheTrojanHorse card;
    // The event sits at 0.6 s of a 1 s death animation, which leaves time to look both before and
    // after it.
    card.trojanHorseTemplate = Fighter<TrojanHorseAlly>(
        WithAnimations(FighterRecord("horse"), {Anim("dead", 1.0, {{"OnEffect", 0.6}})}), true);
    card.SpawnTrojanHorse();
    auto* horse = dynamic_cast<TrojanHorseAlly*>(battle->allies.back());
    ASSERT_NE(horse, nullptr);
    // Twice the model's health, 2 x 80, and in the next check a third of its damage, 10 / 3.
    EXPECT_FLOAT_EQ(horse->health.GetCalculatedBaseValue(), 160);
    EXPECT_FLOAT_EQ(horse->weapons[0]->damage.GetCalculatedBaseValue(), 10.0f / 3.0f);
    const size_t before = battle->allies.size();
    horse->Die();
    // The horse leaves the allies at once, while its object stays active to play the death
    // animation that carries the event.
    EXPECT_FALSE(battle->allies.Contains(horse));
    RunSeconds(0.5);
    // At 0.5 s the event is still to come, so the list is only short of the horse.
    EXPECT_EQ(battle->allies.size(), before - 1);
    RunSeconds(0.2);
    // At 0.7 s the event has passed: one horse less and four troops more make before + 3.
    ASSERT_EQ(battle->allies.size(), before + 3);
    std::vector<int> ids;
    // With the horse gone, index before - 1 is the first troop, and the list keeps the order in
    // which they were spawned.
    for (size_t i = before - 1; i < battle->allies.size(); ++i)
        ids.push_back(dynamic_cast<Character*>(battle->allies[i])->id);
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 0, 1}));
    RunSeconds(0.5);
    // 1.2 s after the death the 1 s animation is over and the object has been put away.
    EXPECT_FALSE(horse->GetGameObject()->ActiveInHierarchy());
    // The controller points at a timeline that lives on this test's stack, while the controller
    // itself lasts until TearDown, so the pointer is dropped first.
    data->timelines.clear();
}

TEST_F(SupportKindsTest, ATornadoThrowsAnAllyBackTowardItsOwnBase) {
    Ally* ally = SpawnAt(model, {0, 0, 0});
    auto root = GameObject::CreateTemplate("Tornado");
    auto* tornado = root->AddComponent<Tornado>();
    // The push is called on the template's own component, with no flight started, so only the
    // throw is measured: one unit toward negative x, done within 0.35 s.
    tornado->PushCharacterToBase(ally);
    RunSeconds(0.35);
    EXPECT_NEAR(ally->GetTransform()->Position().x, -1.0f, 0.01f);
    // Arrival: no length arrives at once.
    // Held by a reference: an arrived tornado is destroyed at the frame's end.
    Ref<Tornado> live(Instantiate(tornado));
    // The zero is the length of the flight, so the first frame already counts as the arrival.
    live->Init({3, 0, 0}, 0, 40);
    Engine::Step(kFrame);
    // Destroyed or merely inactive both count as arrived; the reference is tested first so that a
    // destroyed object is not touched.
    EXPECT_TRUE(!live || !live->GetGameObject()->ActiveInHierarchy());
}

TEST_F(SupportKindsTest, SutandoStacksAttackSpeedPerFighterAndRangedNeverSummons) {
    SupportCardSutando sutando;
    sutando.maxBuffAttackSpeedStacks = 3;
    // Both chances are certain, so a missing spirit can only come from the attack type and not
    // from a failed roll.
    sutando.DefaultEffectChance = 100;
    sutando.fullStackEffectChance = 100;
    nlohmann::json ranged = FighterRecord("ranged");
    ranged["attackType"] = "Ranged";
    Ally* archer = SpawnAt(AllyTemplate(ranged), {0, 0, 0});
    Enemy* target = SpawnAt(enemyKind, {1, 0, 0});
    Pick(&sutando);
    Weapon* bow = archer->weapons[0].Get();
    const float base = bow->attackSpeed.GetCurrentValue();
    // Five hits against a limit of three: the last two must add nothing.
    for (int i = 0; i < 5; ++i) sutando.OnAllyAttackHit(bow, target);
    EXPECT_EQ(sutando.StacksOf(archer), 3);
    // Stacks add up rather than multiply: 3 x 5 % gives 1.15 times the base, where compounding
    // would give about 1.158.
    EXPECT_NEAR(bow->attackSpeed.GetCurrentValue(), base * 1.15f, 1e-4f);
    EXPECT_EQ(sutando.SpiritOf(archer), nullptr);
    // The card itself holds the stacks by fighter, so it has to forget them before a new battle.
    sutando.ResetBeforeStartBattle();
    EXPECT_EQ(sutando.StacksOf(archer), 0);
}

TEST_F(SupportKindsTest, SutandosSpiritComesAtAMeleeHitGainsAttacksAndGoesAfterThemOrWithItsOwner) {
    SupportCardSutando sutando;
    sutando.DefaultEffectChance = 100;
    sutando.fullStackEffectChance = 100;
    // The spirit is steered by its animations: it stays disabled during "appear" and dies only
    // once "disappear" has played out.
    nlohmann::json spirit =
        WithAnimations(FighterRecord("spirit"),
                       {Anim("appear", 0.667), Anim("idle", 1.0, {}), Anim("disappear", 0.433)});
    spirit["id"] = 83;
    sutando.sutandoTemplate = AllyTemplate(spirit);
    Ally* fighter = SpawnAt(model, {0, 0, 0});
    // Out of reach: only the hits the test makes count.
    Enemy* target = SpawnAt(enemyKind, {50, 0, 0});
    Pick(&sutando);
    Weapon* club = fighter->weapons[0].Get();
    sutando.OnAllyAttackHit(club, target);
    Ally* first = sutando.SpiritOf(fighter);
    ASSERT_NE(first, nullptr);
    // An ordinary ally at a quarter of its owner's best damage, appearing before it acts.
    EXPECT_TRUE(battle->allies.Contains(first));
    // A quarter of the model's 10 damage.
    EXPECT_FLOAT_EQ(first->weapons[0]->damage.GetCalculatedBaseValue(), 2.5f);
    // The owner keeps a link to its spirit; the link must go when the spirit dies, which is
    // checked further down.
    ASSERT_EQ(fighter->assistCharacters.size(), 1u);
    EXPECT_EQ(fighter->assistCharacters[0].Get(), first);
    EXPECT_EQ(sutando.RemainingAttacksOf(first), 1);
    // A disabled component does not act, so the spirit cannot attack while it is still appearing.
    EXPECT_FALSE(first->Enabled());
    EXPECT_EQ(first->GetPlayingAnimationName(0), "appear");
    // A second success while it lives: one more attack, not a second spirit.
    const size_t allies = battle->allies.size();
    sutando.OnAllyAttackHit(club, target);
    EXPECT_EQ(sutando.SpiritOf(fighter), first);
    // The attack left over and the new one add up, 1 + 1, and the unchanged ally count shows that
    // nothing else was spawned.
    EXPECT_EQ(sutando.RemainingAttacksOf(first), 2);
    EXPECT_EQ(battle->allies.size(), allies);
    RunSeconds(0.7);
    EXPECT_TRUE(first->Enabled());
    // Each finished attack counts down; with none left it vanishes, then dies.
    sutando.OnSutandoAttackComplete(first);
    // Two attacks were left, so this one brings it to 1 and the spirit stays.
    Engine::Step(kFrame);
    EXPECT_FALSE(first->isDeath);
    sutando.OnSutandoAttackComplete(first);
    Engine::Step(kFrame);
    EXPECT_EQ(first->GetPlayingAnimationName(0), "disappear");
    EXPECT_FALSE(first->isDeath);
    // Just over the 0.433 s of "disappear"; death comes after the animation, not with the last
    // attack.
    RunSeconds(0.45);
    EXPECT_TRUE(first->isDeath);
    EXPECT_EQ(sutando.SpiritOf(fighter), nullptr);
    EXPECT_TRUE(fighter->assistCharacters.empty());
    // A spirit the card no longer tracks reads as 0 attacks.
    EXPECT_EQ(sutando.RemainingAttacksOf(first), 0);
    // Back in the pool, the object serves another fighter's spirit: the first owner's death
    // leaves it alone; its own owner's death takes it.
    RunSeconds(1.5);
    // The next part rests on the object being back in the pool; were it still active, the second
    // spirit would be another object and the reuse would go untested.
    ASSERT_FALSE(first->GetGameObject()->ActiveSelf());
    Ally* other = SpawnAt(model, {0, 0.5f, 0});
    sutando.OnAllyAttackHit(other->weapons[0].Get(), target);
    Ally* second = sutando.SpiritOf(other);
    ASSERT_EQ(second, first);
    // The first owner once had this very object as its spirit. Its death must go by the present
    // owner, or it would kill a spirit that now belongs to someone else.
    fighter->Die();
    EXPECT_FALSE(second->isDeath);
    EXPECT_EQ(sutando.SpiritOf(other), second);
    other->Die();
    EXPECT_TRUE(second->isDeath);
    EXPECT_EQ(sutando.StacksOf(other), 0);
    // Entries left behind would tie a pooled object to an owner that is dead, so both tables must
    // end empty.
    EXPECT_TRUE(sutando.sutandoInstances.empty());
    EXPECT_TRUE(sutando.sutandoRemainingAttacks.empty());
    EXPECT_TRUE(other->assistCharacters.empty());
}

TEST_F(SupportKindsTest, DodgeMasterGivesAlliesDodgeAndEachDodgeMoreDamageUpToItsStacks) {
    SupportCardDodgeMaster dodge;
    dodge.dodgeRateBonus = 10;
    dodge.damageBonusPerStack = 5;
    dodge.maxDamageBonusStack = 6;
    Ally* ally = SpawnAt(model, {0, 0, 0});
    Enemy* enemy = SpawnAt(enemyKind, {1, 0, 0});
    Pick(&dodge);
    // The ally was already on the field when the card was picked, so the pick reaches living
    // units, but only on the player's side.
    EXPECT_FLOAT_EQ(ally->dodgeRate.GetCurrentValue(), 10);
    EXPECT_FLOAT_EQ(enemy->dodgeRate.GetCurrentValue(), 0);
    // Rolls of 0 dodge: eight dodges, six stacks of 5 %.
    for (int i = 0; i < 8; ++i) {
        // One roll for each hit, queued just before it; 0 is within the dodge rate of 10.
        Random::QueueValues({0});
        ally->TakeDamage(30, false);
    }
    EXPECT_FLOAT_EQ(ally->health.GetCurrentValue(), 80);
    // 10 damage with six stacks of 5 % is 13. Eight stacks would give 14, so the limit holds.
    EXPECT_NEAR(ally->weapons[0]->damage.GetCurrentValue(), 13, 1e-4f);
    // A roll above the dodge rate lands.
    Random::QueueValues({50});
    ally->TakeDamage(30, false);
    // The full 30 lands, 80 - 30 = 50; the damage stacks give no protection.
    EXPECT_FLOAT_EQ(ally->health.GetCurrentValue(), 50);
    // An ally of a later spawn gets the dodge too.
    EXPECT_FLOAT_EQ(SpawnAt(model, {0, 0, 0})->dodgeRate.GetCurrentValue(), 10);
}

TEST_F(SupportKindsTest, BigLightsSeventhNewAllyIsSureAndTheCountOutlivesTheBattle) {
    SupportCardBigLight light;
    // Below any roll, even one of 0, so the chance can never succeed and only the sure seventh
    // ally is left to observe.
    light.effectChance = -1;
    Ally* before = SpawnAt(model, {0, 0, 0});
    Pick(&light);
    // This ally stood on the field before the pick, and the card leaves it at the model's 80.
    EXPECT_FLOAT_EQ(before->health.GetCalculatedBaseValue(), 80);
    std::vector<Ally*> allies;
    for (int i = 0; i < 6; ++i) allies.push_back(SpawnAt(model, {0, 0, 0}));
    // Each new ally that misses adds one; after six misses in a row the next is certain.
    EXPECT_EQ(light.consecutiveFailures, 6);
    for (Ally* a : allies) EXPECT_FLOAT_EQ(a->health.GetCalculatedBaseValue(), 80);
    Ally* seventh = SpawnAt(model, {0, 0, 0});
    // A quarter more health (and damage) for the rest of its life.
    EXPECT_NEAR(seventh->health.GetCalculatedBaseValue(), 100, 0.01f);
    // Both values grow by a quarter of the model's: 80 to 100 and 10 to 12.5.
    EXPECT_NEAR(seventh->weapons[0]->damage.GetCalculatedBaseValue(), 12.5f, 0.01f);
    // A success starts the count over, so the next sure ally is seven spawns away again.
    EXPECT_EQ(light.consecutiveFailures, 0);
    // The count lives on the card: a new battle keeps it.
    SpawnAt(model, {0, 0, 0});
    cards->ResetBeforeStartBattle();
    EXPECT_EQ(light.consecutiveFailures, 1);
}

TEST_F(SupportKindsTest, BugCaveLeavesOneBugMoreThanTheEnemysKindAtHalfTheFirstKind) {
    SupportCardBugCave cave;
    cave.bugTemplate = AllyTemplate(FighterRecord("bug"));
    Pick(&cave);
    nlohmann::json strong = FighterRecord("strong");
    // The number of bugs comes from this id: kind 2 leaves 2 + 1 = 3.
    strong["id"] = 2;
    Enemy* enemy = SpawnAt(EnemyTemplate(strong), {1, 0, 0});
    const size_t before = battle->allies.size();
    enemy->Die();
    ASSERT_EQ(battle->allies.size(), before + 3);
    auto* bug = dynamic_cast<Character*>(battle->allies.back());
    // Half of 100 health, and below half of 10 damage.
    EXPECT_FLOAT_EQ(bug->health.GetCalculatedBaseValue(), 50);
    EXPECT_FLOAT_EQ(bug->weapons[0]->damage.GetCalculatedBaseValue(), 5);
}

TEST_F(SupportKindsTest, CrystalDamageFollowsTheThirdEnemyKindOrTheLastOne) {
    nlohmann::json strong = FighterRecord("strong");
    strong["weapons"][0]["damage"] = 40;
    Enemy* third = EnemyTemplate(strong);
    // Only the third place differs, so a result of 40 can come from nowhere else.
    battle->enemiesJoinBattle = {enemyKind, enemyKind, third};
    EXPECT_FLOAT_EQ(CrystalFall::CrystalDamage(), 40);
    // With fewer than three kinds the last one counts, here the only one, with its 10 damage; an
    // empty list gives 0 instead of reading past the end.
    battle->enemiesJoinBattle = {enemyKind};
    EXPECT_FLOAT_EQ(CrystalFall::CrystalDamage(), 10);
    battle->enemiesJoinBattle.clear();
    EXPECT_FLOAT_EQ(CrystalFall::CrystalDamage(), 0);
}

TEST_F(SupportKindsTest, GraveyardRevivesOncePerLife) {
    SupportCardGraveyard graveyard;
    // The revival is certain, so the second death can stay final only because of hasRevived.
    graveyard.effectChance = 100;
    Pick(&graveyard);
    Ally* ally = SpawnAt(model, {0, 0, 0});
    ally->Die();
    EXPECT_FALSE(ally->isDeath);
    EXPECT_TRUE(ally->hasRevived);
    ally->Die();
    EXPECT_TRUE(ally->isDeath);
    // The frame lets the dead unit go back to the pool, so that the next spawn takes the same
    // object.
    Engine::Step(kFrame);
    Ally* again = SpawnAt(model, {0, 0, 0});
    ASSERT_EQ(again, ally);
    again->Die();
    // A new life from the pool clears hasRevived; if it stayed set, a reused unit could not be
    // revived again.
    EXPECT_FALSE(again->isDeath);
}

TEST_F(SupportKindsTest, CrystalMineGivesGemsByKindAndNoneForABase) {
    nlohmann::json kind1 = FighterRecord("k1");
    kind1["id"] = 1;
    Enemy* enemy = SpawnAt(EnemyTemplate(kind1), {1, 0, 0});
    EXPECT_EQ(SupportCardCrystalMine::GetGemAmountByUnitType(enemy), 4);
    // A base is an enemy too, but it has no kind that would earn gems; null is accepted and also
    // gives 0.
    EXPECT_EQ(SupportCardCrystalMine::GetGemAmountByUnitType(SpawnEnemyBase({5, 0, 0})), 0);
    EXPECT_EQ(SupportCardCrystalMine::GetGemAmountByUnitType(nullptr), 0);
}

TEST_F(SupportKindsTest, PoisonMushroomPoisonsOnlyEnemies) {
    SupportCardPoisonMushroom mushroom;
    mushroom.effectChance = 100;
    Enemy* enemy = SpawnAt(enemyKind, {1, 0, 0});
    Ally* ally = SpawnAt(model, {0, 0, 0});
    // The effect is called directly, so each target is tried by itself, without an attack or a
    // chance roll getting in the way.
    mushroom.ApplyPoisonEffect(nullptr, ally);
    mushroom.ApplyPoisonEffect(nullptr, SpawnEnemyBase({5, 0, 0}));
    EXPECT_FLOAT_EQ(ally->health.GetCurrentValue(), 80);
    mushroom.ApplyPoisonEffect(nullptr, enemy);
    // Poison works over time, so some game time has to pass before the enemy's health shows it.
    RunSeconds(2.1);
    EXPECT_LT(enemy->health.GetCurrentValue(), 100);
}
}  // namespace

namespace {
// A skill card that can always be used and does nothing, so its 40 s cooldown is all that a click
// leaves behind.
class CooldownCard : public SkillCard {
public:
    float CooldownTime() const override { return 40; }
    int32_t StackAmount() const override { return 1; }
    bool CanUseSkillCard(const std::vector<Unit*>&, const std::vector<Unit*>&,
                         const SkillCardButtons&) const override {
        return true;
    }
    void UseSkillCard(const std::vector<Unit*>&, const std::vector<Unit*>&,
                      const SkillCardButtons&) const override {}
};

TEST_F(SupportKindsTest, WizardTowerCutsARunningCooldownByAFifthOfItsLengthAndLeavesIdleOnes) {
    auto* skills = GameObject::Create("SkillCardController")->AddComponent<SkillCardController>();
    auto buttonTemplate = SkillButtonLayout::ButtonTemplate();
    skills->useSkillCardButtonTemplate = buttonTemplate->GetComponent<UseSkillCardButton>();
    CooldownCard running, idle;
    running.id = "Running";
    idle.id = "Idle";
    UseSkillCardButton* used = skills->SpawnUseSkillCardButton(&running, nullptr);
    UseSkillCardButton* waiting = skills->SpawnUseSkillCardButton(&idle, nullptr);
    // Only this button is clicked, so the other has no cooldown running when the tower is picked.
    used->OnClickUseSkill();
    RunSeconds(10);
    ASSERT_NEAR(used->cooldownTime, 30, 0.05);
    SupportCardWizardTower tower;
    Pick(&tower);
    // The cut is a fifth of the full length, 40 / 5 = 8, so 30 falls to 22; a fifth of the time
    // left would give 24.
    EXPECT_NEAR(used->cooldownTime, 22, 0.05);
    EXPECT_TRUE(used->IsCountingDown());
    // The cut must not start or disturb a button that is ready.
    EXPECT_FALSE(waiting->IsCountingDown());
}
}  // namespace
