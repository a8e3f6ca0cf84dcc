// The survival event: its run on the home screen (phases, experience and levels, the level-up
// choice and its options, the end and the paid result), played through the booted game.
#include "flow_fixture.h"

#include "battle/skills/SkillCardController.h"
#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "cards/skill/SkillCard.h"
#include "cards/skill/SkillCardContent.h"
#include "core/content/GameContent.h"
#include "core/remote/EventDataController.h"
#include "core/widgets/AdButton.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "live/events/ChooseSurvivalUpgradeOptionsPopup.h"
#include "live/events/SurvivalEventContent.h"
#include "live/events/SurvivalEventController.h"
#include "live/events/SurvivalEventPhaseProgressBar.h"
#include "live/events/SurvivalEventPopup.h"
#include "live/events/SurvivalEventPreBattleUpgrade.h"
#include "live/events/SurvivalEventResultPopup.h"
#include "live/events/SurvivalStatModifier.h"
#include "live/events/SurvivalUpgradeOption.h"

namespace {
// Plays the survival event through the booted game, mostly by clicking named buttons, and checks
// both the live objects and the key-value store. A typical test boots, swaps in its own phases if
// it needs them, opens a run, takes the first choice, then kills enemies or fells the base and
// reads the result. The helpers cover those steps, and the order matters: phases are set after the
// boot and before the start. Options, skill cards and stats are shared content that outlives a
// scene reload, so several tests check that a run leaves nothing behind in them. Two plain tests
// check the experience and upgrade tables without booting the game.
class SurvivalTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        // The event opens after five battles.
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 5);
    }
    // Looked up on each call and not kept, so a test that has gone through a scene reload gets the
    // controller that is current then.
    SurvivalEventController* Run() const { return SurvivalEventController::Instance(); }
    SurvivalUpgradeOption* Option(const char* id) const {
        return SurvivalEventContent::FindOption(id);
    }
    // Replaces the event's phase list, one inner vector of waves per phase. In a wave the first
    // number picks the enemy and the second says how many come, so {0, 5, 0.5f} sends five of
    // enemy 0. An empty argument leaves the event without phases.
    void SetPhases(std::vector<std::vector<EnemyWave>> phases) {
        auto& out = EventDataController::Instance()->survivalEventEnemyWaves.phases;
        out.clear();
        for (auto& waves : phases) out.push_back({waves});
    }
    // From the home screen's button to a running run with its first choice open.
    void OpenRun() {
        // An ASSERT in a helper returns from the helper alone: the failure is recorded, but the
        // calling test carries on with its next line. The same holds for PickWhileOffered.
        ASSERT_TRUE(Click("SurvivalEventButton"));
        ASSERT_NE(WaitForPopup<SurvivalEventPopup>(), nullptr);
        RunSeconds(0.7);
        ASSERT_TRUE(Click("SurvivalStartButton"));
        ASSERT_EQ(Battle()->status, BattleStatus::InProgress);
    }
    // A popup that is already closing does not count. Without that check the loop in
    // PickWhileOffered could take the choice just answered for a new one and tap it again.
    ChooseSurvivalUpgradeOptionsPopup* OpenChoice() const {
        auto* popup = FindObjectOfType<ChooseSurvivalUpgradeOptionsPopup>();
        return popup && popup->IsActiveAndEnabled() && !popup->isClosing ? popup : nullptr;
    }
    // Takes card `index` of the open choice, as a player taps it, and lets the popup go.
    bool Pick(int index = 0) {
        // A choice may open a little after the level-up, so up to 60 frames are allowed for it.
        // When none appears, or the card cannot be clicked, the result is false and the caller
        // decides whether that fails the test.
        for (int i = 0; i < 60 && !OpenChoice(); ++i) Frames(1);
        if (!OpenChoice()) return false;
        // These waits have to pass even though an open choice holds the time scale at 0, so
        // RunSeconds cannot depend on scaled time.
        RunSeconds(0.7);
        if (!Click("SurvivalOptionCard_" + std::to_string(index))) return false;
        RunSeconds(0.5);
        return true;
    }
    void PickWhileOffered() {
        while (OpenChoice()) ASSERT_TRUE(Pick());
    }
    void KillEnemies() {
        // Works on a copy, because a death may change the battle's own collection during the loop.
        // Only enemies present at the call are hit; those of a phase that starts as a result are
        // left alone.
        std::vector<Unit*> alive(Battle()->enemies.begin(), Battle()->enemies.end());
        for (Unit* u : alive)
            if (IsAlive(u) && dynamic_cast<Enemy*>(u)) u->TakeDamage(1e9f, false);
        // Gives the game two frames to act on the deaths, such as starting the next phase or
        // opening a choice, before the caller looks.
        Frames(2);
    }
    // A missing text reads as empty, so a comparison fails with a message and does not crash. The
    // leading :: reaches the widget type, whose name this method hides inside the class.
    std::string Text(const Ref<::Text>& t) const { return t ? t->PlainText() : ""; }
};

// Level n takes 50 + n points, so the totals run 50, then 50 + 51 = 101, 101 + 52 = 153 and 153 +
// 53 = 206. The level-up test below relies on the same sums.
TEST(SurvivalExpTest, EachLevelTakesItsNumberPlusFifty) {
    const std::pair<int64_t, int64_t> totals[] = {{0, 0}, {1, 50}, {2, 101}, {3, 153}, {4, 206}};
    for (auto [level, total] : totals)
        EXPECT_EQ(SurvivalEventController::ExpOfLevelsBelow(level), total) << level;
    EXPECT_EQ(SurvivalEventController::GetExpRequiredOfLevel(2), 52);
}

TEST_F(SurvivalTest, LevelsRiseOneADropAndTheTextsShowThePointsOfTheLevel) {
    Boot();
    OpenRun();
    ASSERT_TRUE(Pick());
    SurvivalEventController* run = Run();
    EXPECT_EQ(Text(run->expAmountText), "0/50");
    // 120 points would pay for levels 0 and 1 together (101), yet one call raises the level by
    // one. The text shows the total less what the lower levels took, 120 - 50 = 70, against the 51
    // that level 1 needs, so its first number may exceed its second.
    run->CheckLevelUp(120);
    run->UpdateExpTexts();
    EXPECT_EQ(run->currentLevel, 1);
    EXPECT_EQ(Text(run->expAmountText), "70/51");
    ASSERT_TRUE(Pick());
    // Even a small drop now triggers the level that was already paid for: the total is 125, level
    // 2 begins at 101, and 24 of its 52 points are shown.
    run->CheckLevelUp(5);
    run->UpdateExpTexts();
    EXPECT_EQ(run->currentLevel, 2);
    EXPECT_EQ(Text(run->expAmountText), "24/52");
    EXPECT_EQ(Text(run->currentLevelText), "2");
    // The choice freezes the game until a card is taken.
    EXPECT_NE(OpenChoice(), nullptr);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    ASSERT_TRUE(Pick());
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // What is stored is the total over all levels, 120 + 5, kept as a string, and not the 24
    // points shown for the current level.
    EXPECT_EQ(KeyValueStore::GetString("SurvivalEventExp", ""), "125");
}

TEST_F(SurvivalTest, ThreePhasesOfFiveThreeAndOneAreWonByTheLastKill) {
    Boot();
    SetPhases({{{0, 5, 0.5f}}, {{1, 3, 0.5f}}, {{0, 1, 0.5f}}});
    OpenRun();
    ASSERT_TRUE(Pick());
    SurvivalEventController* run = Run();
    const int expected[] = {5, 3, 1};
    for (int phase = 0; phase < 3; ++phase) {
        EXPECT_EQ(run->currentPhase, phase);
        EXPECT_EQ(run->currentEnemiesAmount, expected[phase]);
        RunSeconds(1);
        // One second is enough for the whole phase to be on the field, so the count can be
        // compared with the phase's full size before anything is killed.
        EXPECT_EQ(Battle()->enemies.size(), static_cast<size_t>(expected[phase]) + 0u);
        KillEnemies();
        // The kills may have earned a level, and an open choice freezes the game. It has to be
        // answered or the next phase would never spawn.
        PickWhileOffered();
    }
    EXPECT_EQ(Battle()->status, BattleStatus::Win);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    auto* won = WaitForPopup<SurvivalEventWinPopup>();
    ASSERT_NE(won, nullptr);
    // Nine coins dropped: the result offers the minimum.
    EXPECT_EQ(run->coinsCollected, 9);
    // The controller keeps the true count of 9, while the popup raises it to the minimum payout of
    // 12. The two fields differ on purpose.
    EXPECT_EQ(won->coinsCollected, 12);
    // One result: a later kill or the base falling changes nothing.
    if (BaseAlly* base = run->FieldAllyBase()) base->TakeDamage(1e9f, false);
    RunSeconds(2);
    EXPECT_EQ(Battle()->status, BattleStatus::Win);
    EXPECT_EQ(FindObjectOfType<SurvivalEventLosePopup>(), nullptr);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SurvivalTest, APhaseThatSpawnsNothingIsClearedAtOnceAndNoPhasesMeansNoRun) {
    // Nothing, an enemy the event does not have, then one grunt.
    Boot();
    SetPhases({{{0, 0, 0.5f}}, {{99, 3, 0.5f}}, {{0, 1, 0.5f}}});
    OpenRun();
    SurvivalEventController* run = Run();
    // Both empty phases are passed over during the start itself, before the first choice is
    // answered, so the run already stands at the third phase, index 2.
    EXPECT_EQ(run->currentPhase, 2);
    EXPECT_EQ(run->currentEnemiesAmount, 1);
    ASSERT_TRUE(Pick());
    RunSeconds(1);
    KillEnemies();
    EXPECT_EQ(Battle()->status, BattleStatus::Win);
    errors.clear();
}

TEST_F(SurvivalTest, WithoutPhasesTheRunDoesNotStart) {
    Boot();
    SetPhases({});
    ASSERT_TRUE(Click("SurvivalEventButton"));
    ASSERT_NE(WaitForPopup<SurvivalEventPopup>(), nullptr);
    RunSeconds(0.7);
    ASSERT_TRUE(Click("SurvivalStartButton"));
    // The start button can still be clicked, but the battle stays at None and exactly one error is
    // logged. That expected error is cleared once it has been checked.
    EXPECT_EQ(Battle()->status, BattleStatus::None);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("no phases"), std::string::npos) << errors.front();
    errors.clear();
}

TEST_F(SurvivalTest, ALostRunWithSevenCoinsPaysTwelveAndTwiceThatForTheAd) {
    // Ads off (the no-ads pack): the rewarded path pays at once.
    KeyValueStore::SetInt("Show_Ads", 1);
    Boot();
    // The screen from before the reload, handed to WaitForReload later on. It has to be fetched
    // now, since Screen() gives the new one after the reload.
    BattleState* home = Screen();
    OpenRun();
    ASSERT_TRUE(Pick());
    // Seven is below the minimum, so the popup offers 12, and the doubling applies to that raised
    // amount: 12 * 2 = 24, not max(7 * 2, 12) = 14.
    Run()->coinsCollected = 7;
    Run()->FieldAllyBase()->TakeDamage(1e9f, false);
    EXPECT_EQ(Battle()->status, BattleStatus::Lose);
    auto* lost = WaitForPopup<SurvivalEventLosePopup>();
    ASSERT_NE(lost, nullptr);
    EXPECT_EQ(lost->coinsCollected, 12);
    EXPECT_EQ(lost->Placement(), "x2_coin_lose_survival_event");
    EXPECT_EQ(Text(lost->coinsCollectedText), "12");
    // The doubling stays on offer, without its ad mark.
    EXPECT_TRUE(lost->x2CoinButton->GetGameObject()->ActiveSelf());
    auto* ad = lost->x2CoinButton->GetGameObject()->GetComponent<AdButton>();
    ASSERT_NE(ad, nullptr);
    EXPECT_FALSE(ad->adObject->ActiveSelf());
    RunSeconds(0.7);
    ASSERT_TRUE(Click("X2CoinButton"));
    // One click disables both ways out, so the same result cannot be collected a second time while
    // the scene reloads.
    EXPECT_FALSE(lost->x2CoinButton->interactable);
    EXPECT_FALSE(lost->exitButton->interactable);
    ASSERT_TRUE(WaitForReload(home));
    EXPECT_EQ(KeyValueStore::GetString("SurvivalEventCoin", ""), "24");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SurvivalTest, AllyLinesReplaceTheirButtonInPlace) {
    Boot();
    OpenRun();
    auto* melee = static_cast<SurvivalCharacterUpgradeOption*>(Option("Survival_Ally_Melee"));
    auto* ranged = static_cast<SurvivalCharacterUpgradeOption*>(Option("Survival_Ally_Ranged"));
    ASSERT_TRUE(Pick());  // whichever the draw offered first; now set the lines by hand
    // The first pick has already raised one of the two lines. Resetting the options covers their
    // levels only; the spawn buttons and the list of joined allies are separate state and are
    // emptied by hand below.
    for (SurvivalUpgradeOption* o : Run()->AllOptions()) o->Reset();
    BattleUI* ui = Battle()->battleUI.Get();
    for (auto& b : ui->listSpawnAllyButton)
        if (b) Destroy(b->GetGameObject());
    ui->listSpawnAllyButton.clear();
    Battle()->alliesJoinBattle.clear();
    // Lets the destroyed buttons leave the group before new ones are added, as the test later
    // counts the group's children and compares places among them.
    Frames(1);
    // An untaken line stands at level -1, so this first upgrade brings it to 0 and adds a button
    // for allyTemplates[0]. Later upgrades swap the template and add no button.
    melee->Upgrade();
    ranged->Upgrade();
    ASSERT_EQ(ui->listSpawnAllyButton.size(), 2u);
    EXPECT_EQ(ui->listSpawnAllyButton[0]->allyTemplate, melee->allyTemplates[0]);
    // The place on screen is checked apart from the place in the list: a replacement button
    // appended at the end of the group would swap the two lines under the player's finger.
    const int place = ui->listSpawnAllyButton[0]->GetGameObject()->SiblingIndex();
    for (int level = 1; level <= 2; ++level) {
        melee->Upgrade();
        Frames(1);
        ASSERT_EQ(ui->listSpawnAllyButton.size(), 2u);
        EXPECT_EQ(ui->listSpawnAllyButton[0]->allyTemplate, melee->allyTemplates[level]);
        EXPECT_EQ(ui->listSpawnAllyButton[0]->GetGameObject()->SiblingIndex(), place);
        EXPECT_EQ(ui->listSpawnAllyButton[1]->allyTemplate, ranged->allyTemplates[0]);
        // The allies joined to the battle follow the same order as the buttons, with the old
        // template replaced and not kept beside the new one.
        EXPECT_EQ(Battle()->alliesJoinBattle,
                  (std::vector<Ally*>{melee->allyTemplates[level], ranged->allyTemplates[0]}));
    }
    // At the top a pick changes nothing.
    melee->Upgrade();
    Frames(1);
    EXPECT_EQ(melee->level, 2);
    EXPECT_EQ(ui->listSpawnAllyButton.size(), 2u);
    EXPECT_EQ(ui->groupSpawnAllyButtonUI->GetGameObject()->Children().size(), 2u);
    // Its card then shows nothing more to gain.
    EXPECT_EQ(melee->NextIcon(), "");
    EXPECT_EQ(melee->NextDescriptionString(), "");
}

TEST_F(SurvivalTest, ASkillPickRaisesTheRunsStarOnlyAndTheStoredStarStays) {
    Boot();
    OpenRun();
    ASSERT_TRUE(Pick());
    auto* option = static_cast<SurvivalSkillUpgradeOption*>(Option("Survival_Skill_Burn"));
    SkillCard* burn = option->skill;
    // Sets both the card's star and the stored one to 1. The first choice offers ally lines only,
    // so this option is still untaken and the two upgrades below take the star from 1 to 3.
    burn->SetStar(1);
    option->Upgrade();
    option->Upgrade();
    EXPECT_EQ(burn->Star(), 3);
    EXPECT_EQ(KeyValueStore::GetInt("Burn_Skill_Card_Star", -1), 1);
    int buttons = 0;
    for (auto& b : SkillCardController::Instance()->useSkillCardButtons)
        if (b && b->skillCard == burn) ++buttons;
    // The second upgrade raises the star of the button already there. One button per card is the
    // rule, however often the option is picked.
    EXPECT_EQ(buttons, 1);
    // Capped at the top star.
    for (int i = 0; i < 4; ++i) option->Upgrade();
    EXPECT_EQ(burn->Star(), 4);
    EXPECT_EQ(KeyValueStore::GetInt("Burn_Skill_Card_Star", -1), 1);
    // The run's end (the scene reloading) gives the card its stored star back.
    Run()->FieldAllyBase()->TakeDamage(1e9f, false);
    ASSERT_NE(WaitForPopup<SurvivalEventLosePopup>(), nullptr);
    RunSeconds(0.7);
    BattleState* home = Screen();
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(home));
    EXPECT_EQ(burn->Star(), 1);
    EXPECT_EQ(KeyValueStore::GetInt("Burn_Skill_Card_Star", -1), 1);
}

TEST_F(SurvivalTest, ASecondRunStartsWithNothingPicked) {
    Boot();
    OpenRun();
    ASSERT_TRUE(Pick());
    auto* damage = static_cast<SurvivalStatUpgradeOption*>(Option("Survival_Stat_Damage"));
    auto* melee = Option("Survival_Ally_Melee");
    damage->Upgrade();
    damage->Upgrade();
    melee->Upgrade();
    // Two picks lead from level -1 through 0 to 1, and the bonus grows by 10 a pick, which gives
    // 20. The value has to be above zero here for the check after the reload to mean anything.
    EXPECT_FLOAT_EQ(damage->stat->Value(), 20.0f);
    Run()->FieldAllyBase()->TakeDamage(1e9f, false);
    ASSERT_NE(WaitForPopup<SurvivalEventLosePopup>(), nullptr);
    RunSeconds(0.7);
    BattleState* home = Screen();
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(home));
    OpenRun();
    // The same option objects serve both runs, as the damage pointer from before the reload shows,
    // so their levels have to be put back to -1 explicitly. This is read while the new run's first
    // choice is still unanswered.
    for (SurvivalUpgradeOption* o : Run()->AllOptions()) EXPECT_EQ(o->level, -1) << o->id;
    EXPECT_FLOAT_EQ(damage->stat->Value(), 0.0f);
    EXPECT_TRUE(Run()->currentOptions.empty());
    EXPECT_TRUE(Battle()->battleUI->listSpawnAllyButton.empty());
}

TEST_F(SurvivalTest, TheOfferPoolFollowsTheGroupsCaps) {
    Boot();
    SurvivalEventController* run = Run();
    auto ids = [](const std::vector<SurvivalUpgradeOption*>& pool) {
        std::vector<std::string> out;
        for (auto* o : pool) out.push_back(o->id);
        return out;
    };
    const std::vector<std::string> stats = {"Survival_Stat_Damage", "Survival_Stat_Health",
                                            "Survival_Stat_Food"};
    const std::vector<std::string> skills = {"Survival_Skill_Burn", "Survival_Skill_Freeze",
                                             "Survival_Skill_Heal"};
    auto join = [](std::vector<std::string> a, const std::vector<std::string>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<std::string> allies = {"Survival_Ally_Melee", "Survival_Ally_Ranged",
                                             "Survival_Ally_Heavy"};
    // Level 0 draws on the two starting allies alone. From level 1 the pool lists allies, stats
    // and skills in that order. Allies and skills each fill up at two taken; in the last case
    // Heavy and Melee close the ally group, Heal and Burn close the skills, and the stats stay
    // whole with only Food taken.
    struct Case {
        int64_t level;
        std::vector<const char*> taken;
        std::vector<std::string> pool;
    } cases[] = {
        {0, {}, {"Survival_Ally_Melee", "Survival_Ally_Ranged"}},
        {1, {}, join(join(allies, stats), skills)},
        {1, {"Survival_Ally_Melee"}, join(join(allies, stats), skills)},
        // A full group offers only what it took, in the order taken.
        {2,
         {"Survival_Ally_Ranged", "Survival_Ally_Melee"},
         join(join({"Survival_Ally_Ranged", "Survival_Ally_Melee"}, stats), skills)},
        {3,
         {"Survival_Skill_Heal", "Survival_Ally_Heavy", "Survival_Skill_Burn",
          "Survival_Ally_Melee", "Survival_Stat_Food"},
         join(join({"Survival_Ally_Heavy", "Survival_Ally_Melee"}, stats),
              {"Survival_Skill_Heal", "Survival_Skill_Burn"})},
    };
    for (const Case& c : cases) {
        run->currentLevel = c.level;
        run->currentOptions.clear();
        // The order of this list matters: a full group is offered in the order its options were
        // taken, not in the order of the content.
        for (const char* id : c.taken) run->currentOptions.push_back(Option(id));
        EXPECT_EQ(ids(ChooseSurvivalUpgradeOptionsPopup::Pool(*run)), c.pool) << c.level;
    }
    // Drawn by one key per option, equal keys in pool order.
    std::vector<SurvivalUpgradeOption*> five;
    for (const auto& id : join(allies, {"Survival_Stat_Damage", "Survival_Stat_Health"}))
        five.push_back(Option(id.c_str()));
    // The keys fall to Melee, Ranged, Heavy, Damage and Health in turn, and the lowest win. Ranged
    // and Damage tie at 0.1 and keep their pool order, then Health follows with 0.3. An unstable
    // sort could swap the first two.
    Random::QueueValues({0.9, 0.1, 0.5, 0.1, 0.3});
    EXPECT_EQ(ids(ChooseSurvivalUpgradeOptionsPopup::Draw(five, 3)),
              (std::vector<std::string>{"Survival_Ally_Ranged", "Survival_Stat_Damage",
                                        "Survival_Stat_Health"}));
    // Asking for more than the pool holds yields the whole pool, and an empty pool yields an empty
    // draw, so callers must cope with fewer cards than they asked for.
    EXPECT_EQ(ChooseSurvivalUpgradeOptionsPopup::Draw(five, 9).size(), 5u);
    EXPECT_TRUE(ChooseSurvivalUpgradeOptionsPopup::Draw({}, 3).empty());
}

TEST_F(SurvivalTest, ALevelUpWithNothingToOfferOpensNoChoiceAndTheGameRunsOn) {
    Boot();
    SurvivalEventController* run = Run();
    // Emptied before the run opens, because the start itself makes the first offer. The starting
    // options feed that one and the groups feed the later ones, so both have to go.
    run->startingOptions.clear();
    run->upgradeOptionsFollowTypes.clear();
    OpenRun();
    EXPECT_EQ(OpenChoice(), nullptr);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    run->CheckLevelUp(60);
    Frames(2);
    EXPECT_EQ(run->currentLevel, 1);
    EXPECT_EQ(OpenChoice(), nullptr);
    // With no card to tap, nothing would ever lift a freeze, so the time scale must stay at 1 when
    // the offer is empty. The level itself still rises, as 60 points pass the 50 needed.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(SurvivalTest, OptionCardsDescribeWhatTheNextPickGives) {
    Boot();
    auto* damage = static_cast<SurvivalStatUpgradeOption*>(Option("Survival_Stat_Damage"));
    auto* food = static_cast<SurvivalStatUpgradeOption*>(Option("Survival_Stat_Food"));
    auto* melee = static_cast<SurvivalCharacterUpgradeOption*>(Option("Survival_Ally_Melee"));
    // Untaken options stand at level -1, so the next pick is described as the first step and there
    // is no current icon to show yet.
    EXPECT_EQ(damage->NextDescriptionString(), "+10% soldier damage");
    EXPECT_EQ(food->NextDescriptionString(), "+0.2/s food production");
    EXPECT_EQ(melee->NextIcon(), melee->allyTemplates[0]->icon);
    EXPECT_EQ(melee->CurrentIcon(), "");
    // A stat's bonus enters the stats that list it.
    Ally* recruit = melee->allyTemplates[0];
    EXPECT_NE(
        std::find(
            recruit->health.modifiers->begin(), recruit->health.modifiers->end(),
            Option("Survival_Stat_Health")
                ? static_cast<SurvivalStatUpgradeOption*>(Option("Survival_Stat_Health"))->stat
                : nullptr),
        recruit->health.modifiers->end());
    // The option and its stat each hold a level of their own, and writing the fields directly
    // bypasses Upgrade, so both are set. Level 1 means two picks: 20% now and 30% after the next.
    // Reset has to bring the stat back to -1 as well.
    damage->level = 1;
    damage->stat->level = 1;
    EXPECT_EQ(damage->CurrentDescriptionString(), "+20% soldier damage");
    EXPECT_EQ(damage->NextDescriptionString(), "+30% soldier damage");
    damage->Reset();
    EXPECT_EQ(damage->stat->level, -1);
}

TEST(SurvivalUpgradeTest, AStoredLevelPastTheListReadsTheLastEntry) {
    SurvivalEventPreBattleUpgrade upgrade;
    upgrade.id = "Test_Survival_Upgrade";
    // Each entry holds the value at that level and the price of reaching it. At level 1 the value
    // is 10 and the cost is the next entry's 40; at the last level no entry follows and the cost
    // is 0.
    upgrade.levelInfors = {{0, 0}, {10, 20}, {20, 40}};
    KeyValueStore::OpenInMemory();
    struct Case {
        int stored;
        float value;
        int64_t cost;
        int afterUpgrade;
    } cases[] = {{0, 0, 20, 1}, {1, 10, 40, 2}, {2, 20, 0, 2}, {7, 20, 0, 7}, {-3, 0, 20, 1}};
    for (const Case& c : cases) {
        upgrade.SetLevel(c.stored);
        EXPECT_FLOAT_EQ(upgrade.Value(), c.value) << c.stored;
        EXPECT_EQ(upgrade.CostToUpgrade(), c.cost) << c.stored;
        upgrade.OnUpgrade();
        EXPECT_EQ(upgrade.Level(), c.afterUpgrade) << c.stored;
    }
    KeyValueStore::Close();
}

TEST_F(SurvivalTest, ABossShowsTheLargeBarWhileItLivesAndItsPhaseNodeLooksLikeOne) {
    Boot();
    // Enemy 3 is the boss. It stands in the middle phase so that the large bar can be seen
    // appearing after a normal phase and disappearing before another.
    SetPhases({{{0, 1, 0.5f}}, {{3, 1, 0.5f}}, {{0, 1, 0.5f}}});
    OpenRun();
    ASSERT_TRUE(Pick());
    SurvivalEventController* run = Run();
    SurvivalEventPhaseProgressBar* bar = run->phaseProgressBar.Get();
    ASSERT_EQ(bar->nodes.size(), 3u);
    EXPECT_EQ(bar->nodes[1]->backgroundImage->sprite, bar->nodes[1]->bossWave);
    EXPECT_EQ(bar->nodes[0]->backgroundImage->sprite, bar->nodes[0]->normalWave);
    RunSeconds(1);
    KillEnemies();
    PickWhileOffered();
    RunSeconds(1);
    ASSERT_EQ(Battle()->enemies.size(), 1u);
    auto* boss = dynamic_cast<Enemy*>(*Battle()->enemies.begin());
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(run->bossHealthBar->GetGameObject()->ActiveSelf());
    // The boss uses the run's large bar as its own health bar, so the two references must name the
    // same object. After its death that shared bar is hidden, not destroyed.
    EXPECT_EQ(boss->healthBar.Get(), run->bossHealthBar.Get());
    KillEnemies();
    EXPECT_FALSE(run->bossHealthBar->GetGameObject()->ActiveSelf());
    // The strip shows the phase now running; the first is done.
    EXPECT_EQ(bar->nodes[0]->backgroundImage->grayscale, 1.0f);
    EXPECT_EQ(bar->nodes[2]->backgroundImage->grayscale, 0.0f);
}

// The strip shows five nodes; once the running phase passes the last of them it pages left by
// five, or by the phases that remain, so that the last page ends on the last node.
TEST_F(SurvivalTest, ThePhaseStripPagesWhenTheRunningPhasePassesTheLastVisibleNode) {
    struct Case {
        int phases;
        float page;  // nodes moved at the sixth phase
    };
    // With ten phases, five remain after the first page and the strip moves a full five nodes.
    // With seven only two remain, so it moves two and ends on the last node.
    for (Case c : {Case{10, 5}, Case{7, 2}}) {
        SCOPED_TRACE(c.phases);
        Restart();
        // Set again after the restart, so that the event is open in each case whatever became of
        // the value written in SetUp.
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 5);
        Boot();
        SetPhases(
            std::vector<std::vector<EnemyWave>>(static_cast<size_t>(c.phases), {{0, 1, 0.5f}}));
        OpenRun();
        ASSERT_TRUE(Pick());
        SurvivalEventPhaseProgressBar* bar = Run()->phaseProgressBar.Get();
        ASSERT_EQ(bar->nodeAmountCanView, 5);
        RectTransform* strip = bar->barRectTransform.Get();
        const float start = strip->AnchoredPosition().x;
        // Stops before the last phase is cleared, since that would win the run and end it. For ten
        // phases the loop passes the sixth and goes on to check that the strip then stays put.
        for (int phase = 0; phase + 1 < c.phases; ++phase) {
            RunSeconds(1);
            KillEnemies();
            PickWhileOffered();
            // Gives the strip time to finish sliding, as the position is compared with its exact
            // resting place.
            RunSeconds(1.2);
            ASSERT_EQ(Run()->currentPhase, phase + 1);
            const float moved = phase + 1 < 5 ? 0 : c.page;
            EXPECT_FLOAT_EQ(strip->AnchoredPosition().x, start - bar->nodesDistance * moved)
                << "running phase " << phase + 2;
        }
    }
}

// The event's own upgrades are paid in survival coins from its popup and reach the next run:
// the camp's health and the food production.
TEST_F(SurvivalTest, ThePopupsUpgradesCostSurvivalCoinsAndRaiseTheNextRun) {
    Boot();
    Item* coins = GameContent::FindItem("SurvivalEventCoin");
    ASSERT_NE(coins, nullptr);
    // Exactly the price of the first level of both upgrades, 20 each. Both purchases must succeed
    // and leave 0, after which the next food level at 40 is out of reach.
    coins->Add(20 + 20, nullptr, nullptr, {}, "");
    ASSERT_TRUE(Click("SurvivalEventButton"));
    ASSERT_NE(WaitForPopup<SurvivalEventPopup>(), nullptr);
    RunSeconds(0.7);
    ASSERT_TRUE(Click("SurvivalBaseHealthUpgrade/UpgradeButton"));
    ASSERT_TRUE(Click("SurvivalFoodProductionUpgrade/UpgradeButton"));
    EXPECT_EQ(coins->Quantity(), 0);
    EXPECT_EQ(SurvivalEventContent::FindPreBattleUpgrade("Survival_Base_Health")->Level(), 1);
    EXPECT_FALSE(Pressable("SurvivalFoodProductionUpgrade/UpgradeButton")) << "40 more needed";
    ASSERT_TRUE(Click("SurvivalStartButton"));
    ASSERT_EQ(Battle()->status, BattleStatus::InProgress);
    // The bonuses are read from the started run, not from the popup: the first upgrade level adds
    // a tenth, so production goes from 1 to 1.1 and the camp's health from 1600 to 1760.
    EXPECT_FLOAT_EQ(Run()->foodProduction.GetCalculatedBaseValue(), 1.1f);
    EXPECT_FLOAT_EQ(Run()->FieldAllyBase()->health.GetCalculatedBaseValue(), 1600 * 1.1f);
}

// The whole road, buttons by name: the home screen's button, the popup, the start, the first
// choice, the fight (spawning and picking as a player does) and the paid result.
TEST_F(SurvivalTest, ARunFromTheHomeButtonToItsPaidResult) {
    Boot();
    BattleState* home = Screen();
    EXPECT_TRUE(Pressable("SurvivalEventButton"));
    OpenRun();
    EXPECT_FALSE(home->startUI->ActiveInHierarchy());
    EXPECT_TRUE(Run()->survivalUI->ActiveInHierarchy());
    ASSERT_TRUE(Pick());
    ASSERT_EQ(Battle()->battleUI->listSpawnAllyButton.size(), 1u);
    const double start = Time::GameTime();
    // The 900 second limit keeps a stalled run from looping for ever; the status check after the
    // loop then reports it. Choices are answered first in each round, because the game stands
    // still while one is open.
    while (Battle()->status == BattleStatus::InProgress && Time::GameTime() - start < 900) {
        PickWhileOffered();
        for (int i = 0; i < 3; ++i)
            if (Pressable("SpawnAllyButton")) Click("SpawnAllyButton");
        Frames(6);
    }
    // Spawning whatever the food pays for and taking the first card wins all ten phases.
    ASSERT_EQ(Battle()->status, BattleStatus::Win);
    EXPECT_EQ(Run()->currentPhase, 9);
    EXPECT_GT(Run()->currentLevel, 10);
    SurvivalEventResultPopup* result = nullptr;
    // Accepts either result popup through their common base and polls for up to ten seconds, since
    // the popup may open some time after the battle's status has changed.
    for (double t = 0; t < 10 && !result; t += kFrame) {
        if (auto* w = FindObjectOfType<SurvivalEventWinPopup>(); w && w->IsActiveAndEnabled())
            result = w;
        if (auto* l = FindObjectOfType<SurvivalEventLosePopup>(); l && l->IsActiveAndEnabled())
            result = l;
        Frames(1);
    }
    ASSERT_NE(result, nullptr);
    auto* ad = result->x2CoinButton->GetGameObject()->GetComponent<AdButton>();
    ASSERT_NE(ad, nullptr);
    EXPECT_TRUE(ad->adObject->ActiveSelf()) << "ads on: the doubling is an ad";
    const int64_t coins = result->coinsCollected;
    EXPECT_EQ(coins, std::max<int64_t>(Run()->coinsCollected, 12));
    RunSeconds(0.7);
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(home));
    // The store started without survival coins, so after the reload it must hold exactly the
    // amount the popup showed, without the doubling.
    EXPECT_EQ(KeyValueStore::GetString("SurvivalEventCoin", ""), std::to_string(coins));
    EXPECT_EQ(Battle()->status, BattleStatus::None);
    EXPECT_TRUE(Screen()->startUI->ActiveInHierarchy());
    EXPECT_TRUE(errors.empty()) << errors.front();
}

// The home screen's pause works in a run as in a battle: it freezes the run, resumes it, and
// its end leaves the run for the home screen without a result or a coin.
TEST_F(SurvivalTest, ThePauseFreezesTheRunAndLeavingFromItPaysNothing) {
    Boot();
    BattleState* home = Screen();
    OpenRun();
    // Behind the first choice the pause cannot be reached.
    ASSERT_NE(OpenChoice(), nullptr);
    // The result is ignored on purpose: whether or not the click lands on something, what counts
    // is that no pause popup appears behind the choice.
    Click("PauseButton");
    RunSeconds(0.5);
    EXPECT_EQ(FindObjectOfType<PauseBattlePopup>(), nullptr);
    ASSERT_TRUE(Pick());
    // Gives the run coins to lose. If leaving paid out as a result does, the stored amount checked
    // at the end would not be 0.
    Run()->coinsCollected = 30;
    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_NE(WaitForPopup<PauseBattlePopup>(), nullptr);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    const int64_t food = Battle()->CurrentFood();
    RunSeconds(3);
    EXPECT_EQ(Battle()->CurrentFood(), food) << "nothing runs while paused";
    ASSERT_TRUE(Click("ResumeButton"));
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_EQ(Battle()->status, BattleStatus::InProgress);

    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_NE(WaitForPopup<PauseBattlePopup>(), nullptr);
    RunSeconds(0.7);
    ASSERT_TRUE(Click("EndBattleButton"));
    ASSERT_TRUE(WaitForReload(home));
    EXPECT_EQ(Battle()->status, BattleStatus::None);
    EXPECT_TRUE(Screen()->startUI->ActiveInHierarchy());
    EXPECT_EQ(FindObjectOfType<SurvivalEventWinPopup>(), nullptr);
    EXPECT_EQ(FindObjectOfType<SurvivalEventLosePopup>(), nullptr);
    EXPECT_EQ(KeyValueStore::GetString("SurvivalEventCoin", "0"), "0");
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(SurvivalTest, TheButtonWaitsForFiveBattles) {
    // One battle short of the five needed. It overwrites the value from SetUp and has to come
    // before the boot, as the home screen is checked right after it.
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 4);
    Boot();
    EXPECT_EQ(Input::FindUIObject("SurvivalEventButton"), nullptr);
}

TEST_F(SurvivalTest, NoLoginCalendarOpensOverARun) {
    Boot();
    OpenRun();
    ASSERT_TRUE(Pick());
    // What the home screen does once its popups have gone: nothing while the run is on.
    Screen()->ShowDailyReward();
    Frames(2);
    // Searches the whole popup stack and not just its top, so a calendar lying under another popup
    // would be found too.
    for (const Ref<BigPopup>& p : PopupController::Instance()->Stack())
        EXPECT_EQ(dynamic_cast<DailyRewardPopup*>(p.Get()), nullptr);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

TEST_F(SurvivalTest, AFoodBonusPickedMidRunRaisesTheProductionAtOnce) {
    Boot();
    OpenRun();
    ASSERT_TRUE(Pick());
    SurvivalEventController* run = Run();
    auto foodIn = [this](double seconds) {
        const int64_t before = Battle()->CurrentFood();
        const double start = Time::GameTime();
        while (Time::GameTime() - start < seconds) Frames(1);
        return Battle()->CurrentFood() - before;
    };
    // Food is counted in whole units and the ten seconds may begin partway through one, hence the
    // tolerance of 1 around the base rate of one a second.
    EXPECT_NEAR(static_cast<double>(foodIn(10)), 10, 1);
    // The food bonus becomes the only option on offer, so card 0 is sure to be it whatever the
    // draw. The starting options no longer matter, as they serve only the choice at level 0.
    run->upgradeOptionsFollowTypes = {{"Stats", 3, {Option("Survival_Stat_Food")}}};
    run->CheckLevelUp(60);
    ASSERT_TRUE(Pick());
    // The exact rate is checked as well, because the counted food alone allows 9 to 11 before and
    // 11 to 13 after, and those ranges touch.
    EXPECT_FLOAT_EQ(run->foodProduction.GetCalculatedBaseValue(), 1.2f);
    EXPECT_NEAR(static_cast<double>(foodIn(10)), 12, 1);
}
}  // namespace
