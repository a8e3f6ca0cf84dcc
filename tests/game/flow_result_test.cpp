// The ends of a battle: a loss, an abandon from the pause popup, the guard that gives one
// result per battle, the play counts across losses and a win, the chests a battle earns, and a
// battle whose content is missing.
#include <algorithm>
#include <cmath>

#include "battle/campaign/Timeline.h"
#include "battle/chests/BattleChest.h"
#include "battle/chests/BattleChestsProgressBar.h"
#include "battle/controls/FrameBuyCharacter.h"
#include "battle/popups/AgeInformationPopup.h"
#include "battle/popups/FlyingRewardPanel.h"
#include "battle/units/Ally.h"
#include "battle/units/BaseUnit.h"
#include "battle/upgrades/PreBattleUpgrade.h"
#include "battle/upgrades/PreBattleUpgradeUi.h"
#include "core/popups/AdNotReadyYetPopup.h"
#include "core/popups/PopupController.h"
#include "core/ui/UIController.h"
#include "core/utilities/Utilities.h"
#include "core/widgets/AdButton.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow_fixture.h"
#include "online/ads/AdsController.h"
#include "progression/boosters/BoosterContent.h"
#include "progression/boosters/TimedBooster.h"
#include "progression/boosters/TimedBoosterButton.h"
#include "progression/boosters/UIBoosterActive.h"

namespace {
// Plays battles on a booted game and checks what their ends leave behind: coins, gems, play
// counts, chests, unlocked battles and analytics events. Most tests start a battle with a click,
// bring a base down with one huge hit, wait for the result popup and collect; collecting reloads
// the battle screen, so pointers into the old screen must be fetched again through Screen()
// afterwards. Stored values have to be set before Boot(). The later fixture adds a reward that
// flies across the HUD and is offered for an ad.
class ResultTest : public FlowTest {
protected:
    // The ad mark of a rewarded offer's button; null when it has none.
    static GameObject* AdMark(const Ref<Button>& button) {
        // Handles an unset button as well as a button without an AdButton. Callers assert that the
        // result is not null before they read its active flag, so a missing mark is not mistaken
        // for a hidden one.
        auto* ad = button ? button->GetGameObject()->GetComponent<AdButton>() : nullptr;
        return ad ? ad->adObject.Get() : nullptr;
    }
    // An empty status matches every event of that name: Count("level_end") takes them all, while
    // Count("track_level", "Lose") leaves out the starts and the wins.
    int Count(const std::string& event, const std::string& status = "") const {
        return static_cast<int>(std::count_if(analytics.begin(), analytics.end(), [&](auto& c) {
            return c.event == event && (status.empty() || c.status == status);
        }));
    }
    // Ends the running battle through its base, the way a fight ends it.
    void KillBase(bool enemy) {
        // The two bases have different types, so both arms are cast to BaseUnit for the
        // conditional to compile.
        BaseUnit* base = enemy ? static_cast<BaseUnit*>(Screen()->FieldEnemyBase())
                               : static_cast<BaseUnit*>(Screen()->FieldAllyBase());
        // A failed ASSERT in a helper leaves only the helper; the calling test runs on and fails
        // at its own next check.
        ASSERT_NE(base, nullptr);
        // Far more than any health used here, yet the coins follow the health really lost: a base
        // with 2400 pays 240, not a tenth of 1e9.
        base->TakeDamage(1e9f, false);
    }
    // Starts the shown battle, ends it through a base and collects the reward once.
    void PlayAndCollect(bool win) {
        // Remembered before the battle, because collecting replaces the screen and WaitForReload()
        // is given the old one.
        BattleState* before = Screen();
        ASSERT_TRUE(Click("StartButton"));
        // The flag names the winner and the base that falls at once: true fells the enemy's base
        // and wins, false fells the player's own and loses.
        KillBase(win);
        if (win)
            ASSERT_NE(WaitForPopup<WinPopup>(), nullptr);
        else
            ASSERT_NE(WaitForPopup<LosePopup>(), nullptr);
        ASSERT_TRUE(Click("CollectButton"));
        ASSERT_TRUE(WaitForReload(before));
    }
    const Age* FirstAge() const { return Data()->timelines[0]->ages[0]; }
};

TEST_F(ResultTest, ALostBattleCountsPaysTheMinimumAndUnlocksNothing) {
    Boot();
    BattleState* screen = Screen();
    ASSERT_TRUE(Click("StartButton"));
    // Nobody defends: the waves take the base down.
    for (double t = 0; t < 900 && Battle()->status == BattleStatus::InProgress; t += 0.1)
        RunSeconds(0.1);
    // The loop above also stops after 900 seconds of play; this check tells a real loss from a
    // timeout.
    ASSERT_EQ(Battle()->status, BattleStatus::Lose);
    LosePopup* lose = WaitForPopup<LosePopup>();
    ASSERT_NE(lose, nullptr);
    // Nothing was done to the enemy base, so the loss pays the minimum of 12, the same amount that
    // reaches the wallet after the collect.
    EXPECT_EQ(lose->coinsCollected, 12);
    EXPECT_EQ(Data()->NumberOfTimePlayBattle(), 1);
    EXPECT_EQ(KeyValueStore::GetInt("Play_count_0_0", 0), 1);
    EXPECT_EQ(Count("track_level", "Lose"), 1);
    EXPECT_EQ(Count("first_win"), 0);
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(screen));
    EXPECT_EQ(Data()->CurrentBattleIndex(), 0);
    EXPECT_EQ(Data()->coin->Quantity(), 12);
    EXPECT_EQ(Count("level_end"), 1);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(ResultTest, AbandoningFromThePausePopupGivesNothingAndCountsNothing) {
    Boot();
    BattleState* screen = Screen();
    ASSERT_TRUE(Click("StartButton"));
    RunSeconds(3);
    ASSERT_TRUE(Click("PauseButton"));
    ASSERT_NE(WaitForPopup<PauseBattlePopup>(), nullptr);
    // The pause popup freezes the game by setting the time scale to zero; the end of the test
    // checks that leaving the battle sets it back to 1.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f);
    ASSERT_TRUE(Click("EndBattleButton"));
    ASSERT_TRUE(WaitForReload(screen));
    EXPECT_EQ(Data()->NumberOfTimePlayBattle(), 0);
    // Asks for more than a count of 0: the key must not have been created at all.
    EXPECT_FALSE(KeyValueStore::HasKey("Play_count_0_0"));
    EXPECT_EQ(Data()->coin->Quantity(), 0);
    EXPECT_EQ(Data()->CurrentBattleIndex(), 0);
    // The start was reported before the player left, so an abandoned battle shows up as a start
    // without an outcome.
    EXPECT_EQ(Count("track_level", "Start"), 1);
    // Counts cannot be negative, so a sum of zero proves that each of the three is zero.
    EXPECT_EQ(Count("track_level", "Win") + Count("track_level", "Lose") + Count("level_end"), 0);
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
    // Battle() and Screen() are fetched again here: the reload has put a new screen in place,
    // waiting before its start.
    EXPECT_EQ(Battle()->status, BattleStatus::None);
    EXPECT_TRUE(Screen()->startUI->ActiveInHierarchy());
}

TEST_F(ResultTest, OneBattleGivesOneResultWhateverLandsAfterTheEnd) {
    Boot();
    ASSERT_TRUE(Click("StartButton"));
    KillBase(true);
    // The other base falls, the editor shortcuts fire, the fallen base is hit again.
    KillBase(false);
    // Both outcomes are tried after the win: the loss must not overwrite the status, and the
    // second win must not be counted or paid again.
    Screen()->OnLoseBattle();
    Screen()->OnWinBattle();
    ASSERT_NE(WaitForPopup<WinPopup>(), nullptr);
    // Gives a wrongly queued second popup time to appear before the stack is counted.
    RunSeconds(2);
    // The stack can hold empty references, so its size alone would not be the number of open
    // popups.
    int popups = 0;
    for (auto& p : PopupController::Instance()->Stack())
        if (p) ++popups;
    EXPECT_EQ(popups, 1);
    EXPECT_EQ(Battle()->status, BattleStatus::Win);
    EXPECT_EQ(Data()->NumberOfTimePlayBattle(), 1);
    EXPECT_EQ(Data()->CurrentBattleIndex(), 1);
    EXPECT_EQ(Count("track_level", "Win"), 1);
    EXPECT_EQ(Count("track_level", "Lose"), 0);
    // Two presses, one collect.
    WinPopup* win = FindObjectOfType<WinPopup>();
    // Both handlers are called directly, one after the other. The first must settle the result:
    // the free collect pays 240, whereas a collect at x3 would have paid 720.
    win->CollectCoinsFree();
    win->CollectCoins(3);
    RunSeconds(1.5);
    // The killing hit paid a tenth of the base's 2400 health; nothing after the end paid more.
    EXPECT_EQ(Data()->coin->Quantity(), 240);
    EXPECT_EQ(Count("level_end"), 1);
}

TEST_F(ResultTest, PlayCountsRunUpToTheFirstWinAndTheChestsOpen) {
    Boot();
    // The counter goes to 1 and 2 with the two losses, then the first win replaces it with -1, so
    // a negative value marks a battle already won.
    PlayAndCollect(false);
    EXPECT_EQ(KeyValueStore::GetInt("Play_count_0_0", 0), 1);
    PlayAndCollect(false);
    EXPECT_EQ(KeyValueStore::GetInt("Play_count_0_0", 0), 2);
    PlayAndCollect(true);
    EXPECT_EQ(KeyValueStore::GetInt("Play_count_0_0", 0), -1);
    ASSERT_EQ(Count("first_win"), 1);
    // Dereferencing the result below relies on the assertion above, which guarantees that one such
    // event exists.
    auto first = std::find_if(analytics.begin(), analytics.end(),
                              [](auto& c) { return c.event == "first_win"; });
    // The event carries the number of losses before the win, 2, and not the number of plays, which
    // is 3.
    EXPECT_EQ(first->value, 2);
    EXPECT_EQ(Data()->NumberOfTimePlayBattle(), 3);
    // Two losses at the minimum of 12, and the win's killing hit: a tenth of the base's 2400.
    EXPECT_EQ(Data()->coin->Quantity(), 12 + 12 + 240);
    // The win earned both chests of the battle; battle 1 is shown now, and its arrow back has
    // the dot of the chests waiting there.
    for (BattleChest* chest : FirstAge()->battleChests)
        EXPECT_TRUE(chest->CanCollect()) << chest->id;
    // The reloaded screen shows the newly unlocked battle, so the earned chests are one step back.
    EXPECT_EQ(Screen()->battleIdChoose, 1);
    EXPECT_TRUE(Screen()->previousBattleChestNotification->ActiveSelf());
    // Back to battle 0: the chests are ready; the first holds 5 gems.
    ASSERT_TRUE(Click("PreviousBattleButton"));
    RunSeconds(0.5);
    EXPECT_EQ(Screen()->battleIdChoose, 0);
    BattleChestsProgressBar* bar = Screen()->battleChestsProgressBar.Get();
    // Stops the test before the indexing below if the bar was filled with another number of
    // chests.
    ASSERT_EQ(bar->battleChestInforObjects.size(), 2u);
    // The slider stands at the index of the last collected chest and rests at 0 while none has
    // been collected.
    EXPECT_FLOAT_EQ(bar->progressSlider->Value(), 0.0f);
    ASSERT_TRUE(Input::ClickObject(bar->battleChestInforObjects[0]->GetGameObject()));
    Frames(1);
    EXPECT_TRUE(FirstAge()->battleChests[0]->Collected());
    EXPECT_EQ(Data()->gem->Quantity(), 5);
    // A second tap on it opens its contents instead of paying again.
    bar->battleChestInforObjects[0]->OnClickChest();
    EXPECT_EQ(Data()->gem->Quantity(), 5);
    EXPECT_NE(FindObjectOfType<BattleChestInforPopup>(), nullptr);
}

TEST_F(ResultTest, RewardedCollectsMultiplyTheCoinsButNeverTheGems) {
    // From the eleventh battle the x3 offer replaces the x2 one; ads are off (the no-ads pack),
    // so a rewarded collect pays at once.
    KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 10);
    // A stored 1 turns the ads off, despite the key's name; on a save without the key they are on.
    KeyValueStore::SetInt("Show_Ads", 1);
    Boot();
    BattleState* screen = Screen();
    ASSERT_TRUE(Click("StartButton"));
    // Set after the start and before the base falls, so that the result includes these amounts and
    // the killing hit adds its 240 to them.
    screen->coinsCollected = 100;
    screen->gemsCollected = 5;
    KillBase(true);
    WinPopup* win = WaitForPopup<WinPopup>();
    ASSERT_NE(win, nullptr);
    // Ten battles are stored and this is the eleventh, the first one with the x3 offer.
    EXPECT_TRUE(win->x3CoinButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(win->x2CoinButton->GetGameObject()->ActiveSelf());
    // The offer stays, without its ad mark: it pays at once.
    ASSERT_NE(AdMark(win->x3CoinButton), nullptr);
    EXPECT_FALSE(AdMark(win->x3CoinButton)->ActiveSelf());
    // The 100 set here and the killing hit's 240.
    EXPECT_EQ(win->coinsCollectedText->text, "340");
    RunSeconds(0.7);
    ASSERT_TRUE(Click("X3CoinButton"));
    ASSERT_TRUE(WaitForReload(screen));
    // (100 + 240) * 3 = 1020. The gems stay at 5, where the same factor would have made them 15.
    EXPECT_EQ(Data()->coin->Quantity(), 1020);
    EXPECT_EQ(Data()->gem->Quantity(), 5);
}

TEST_F(ResultTest, RunningBoostersDropOntoTheFramesTheUpgradeAndTheResultCoins) {
    Boot();
    for (const char* name : {"Damage", "Food_Production", "Coin_Gained"})
        BoosterContent::Find(name)->Activate(600);
    // The HUD's icons announce the runs, as at the start of a game.
    Screen()->timedBoosterButton->Init();
    // The colours tell the two stages apart: white for the value before the booster lands on it,
    // green for the boosted value after it.
    const std::string white = "<color=#FFFFFF>", green = "<color=#52E842>";
    FrameBuyCharacter* owned = nullptr;
    for (FrameBuyCharacter* f :
         Screen()->GetGameObject()->GetComponentsInChildren<FrameBuyCharacter>())
        if (f->Owned()) owned = f;
    ASSERT_NE(owned, nullptr);
    PreBattleUpgradeUi* food = nullptr;
    for (PreBattleUpgradeUi* u :
         Screen()->GetGameObject()->GetComponentsInChildren<PreBattleUpgradeUi>())
        if (u->preBattleUpgrade && u->preBattleUpgrade->id == "Food_Production") food = u;
    // Stops here if the loop met no upgrade with that id; the lines below dereference the result.
    ASSERT_NE(food, nullptr);
    Text* damage = owned->damageStatValueText.Get();
    Text* value = food->valueText->statValueText.Get();
    // Rounds to a whole number before formatting, so that the expected strings are built the way
    // the frame shows its damage.
    const auto round = [](float v) { return Utilities::ConvertNumber(std::round(v)); };
    EXPECT_EQ(damage->text,
              white + round(owned->ally->MaxWeaponDamageWithoutTimedBoosters()) + "</color>");
    // A search backwards that may only start at position 0 is a test for the prefix: the text has
    // to begin with the white tag.
    EXPECT_EQ(value->text.rfind(white, 0), 0u) << value->text;
    // The drop animation is visible right after Init() and hidden once it has landed; the 0.7
    // seconds between the two checks cover the fall.
    EXPECT_TRUE(owned->damageStatUIBoosterActive->boosterDropAnim->GetGameObject()->ActiveSelf());
    RunSeconds(0.7);
    EXPECT_EQ(damage->text, green + round(owned->ally->MaxWeaponDamage()) + "</color>");
    // Without this the test could pass on a change of colour alone, with a booster that adds
    // nothing.
    EXPECT_GT(owned->ally->MaxWeaponDamage(), owned->ally->MaxWeaponDamageWithoutTimedBoosters());
    EXPECT_EQ(value->text.rfind(green, 0), 0u) << value->text;
    EXPECT_NE(value->PlainText(), food->preBattleUpgrade->ValueString());
    EXPECT_FALSE(owned->damageStatUIBoosterActive->boosterDropAnim->GetGameObject()->ActiveSelf());

    ASSERT_TRUE(Click("StartButton"));
    // 100 here and 240 from the killing hit make the 340 shown first; the coin booster adds half
    // of it, 170, which gives 510.
    Screen()->coinsCollected = 100;
    KillBase(true);
    WinPopup* win = WaitForPopup<WinPopup>();
    ASSERT_NE(win, nullptr);
    // The 340 earned, then the half more of the coin booster.
    EXPECT_EQ(win->coinsCollectedText->text, white + "340</color>");
    RunSeconds(0.7);
    EXPECT_EQ(win->coinsCollectedText->text,
              green + Utilities::ConvertNumber(win->coinsCollected) + "</color>");
    EXPECT_EQ(win->coinsCollected, 510);
}

TEST_F(ResultTest, WithoutAReadyAdTheOfferStaysAndTheFreeCollectStillPays) {
    Boot();
    BattleState* screen = Screen();
    ASSERT_TRUE(Click("StartButton"));
    KillBase(false);
    LosePopup* lose = WaitForPopup<LosePopup>();
    ASSERT_NE(lose, nullptr);
    // On a new save fewer than eleven battles have been played, so the offer is x2 and not x3.
    EXPECT_TRUE(lose->x2CoinButton->GetGameObject()->ActiveSelf());
    ASSERT_NE(AdMark(lose->x2CoinButton), nullptr);
    EXPECT_TRUE(AdMark(lose->x2CoinButton)->ActiveSelf()) << "ads on: the offer is an ad";
    RunSeconds(0.7);
    ASSERT_TRUE(Click("X2CoinButton"));
    RunSeconds(1);
    // A press that led to no ad must leave the result open; were it marked as collected, the free
    // collect below would pay nothing.
    EXPECT_FALSE(lose->Collected());
    // The player is told that no ad is ready; closing that brings the result back.
    EXPECT_FALSE(lose->GetGameObject()->ActiveInHierarchy());
    ASSERT_TRUE(Click("CloseButton"));
    RunSeconds(1);
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(screen));
    // The free collect pays the plain minimum of 12, not the 24 of the offer that could not be
    // shown.
    EXPECT_EQ(Data()->coin->Quantity(), 12);
}

TEST_F(ResultTest, TheChestBarMarksTheLastCollectedChest) {
    Boot();
    // Locals handed to the bar by address; the Init({}) at the end empties the bar before they are
    // destroyed.
    BattleChest a, b, c;
    a.id = "Test_A";
    b.id = "Test_B";
    c.id = "Test_C";
    for (BattleChest* chest : {&a, &b, &c})
        chest->rewards.push_back({Data()->gem, ModifiableValue<int64_t>(2)});
    // Together the three cover every state: the first not earned, the second earned and collected,
    // the third earned and waiting.
    b.SetCanCollect(true);
    b.SetCollected(true);
    c.SetCanCollect(true);
    BattleChestsProgressBar* bar = Screen()->battleChestsProgressBar.Get();
    bar->Init({&a, &b, &c});
    // The scale runs over the indices of the chests, so three chests give a maximum of 2.
    EXPECT_FLOAT_EQ(bar->progressSlider->maxValue, 2);
    // Index 1 is the second chest, the last one collected; the first one, still closed, does not
    // hold the slider back.
    EXPECT_FLOAT_EQ(bar->progressSlider->Value(), 1);
    // Looks the object up by its index at each call, so both lambdas report the present state and
    // not one captured earlier.
    auto object = [&](int i) { return bar->battleChestInforObjects[i].Get(); };
    // Each state has its own picture: closed, glowing while ready, opened.
    auto picture = [&](int i) { return object(i)->GetGameObject()->GetComponent<Image>()->sprite; };
    RunSeconds(0.2);  // the chests pop in one after another
    EXPECT_EQ(object(0)->chestSkeletonGraphic->CurrentStateName(), "close");
    EXPECT_EQ(picture(0), "chest_closed");
    EXPECT_EQ(object(1)->chestSkeletonGraphic->CurrentStateName(), "end");
    EXPECT_EQ(picture(1), "chest_open");
    // A collected chest can no longer be pressed and loses its dot, while the waiting one keeps
    // its dot until it is taken.
    EXPECT_FALSE(object(1)->chestButton->interactable);
    EXPECT_FALSE(object(1)->notificationIconObject->ActiveSelf());
    EXPECT_EQ(object(2)->chestSkeletonGraphic->CurrentStateName(), "idle");
    EXPECT_EQ(picture(2), "chest_ready");
    EXPECT_TRUE(object(2)->notificationIconObject->ActiveSelf());
    ASSERT_TRUE(Input::ClickObject(object(2)->GetGameObject()));
    RunSeconds(0.6);
    // Collecting the third chest moves the slider from 1 to 2, its maximum.
    EXPECT_FLOAT_EQ(bar->progressSlider->Value(), 2);
    // Opening: the open chest swells.
    EXPECT_EQ(object(2)->chestSkeletonGraphic->CurrentStateName(), "open");
    EXPECT_EQ(picture(2), "chest_open");
    // The check depends on time: 0.6 seconds after the press the chest is still enlarged, and
    // after a little over 0.6 more it must be back at 1.
    EXPECT_GT(object(2)->GetTransform()->LocalScale().x, 1.05f);
    EXPECT_TRUE(c.Collected());
    EXPECT_EQ(Data()->gem->Quantity(), 2);
    // A chest not earned yet shows what it holds and pays nothing.
    ASSERT_TRUE(Input::ClickObject(object(0)->GetGameObject()));
    Frames(1);
    EXPECT_NE(FindObjectOfType<BattleChestInforPopup>(), nullptr);
    // The same chest had opened its tip by a press, so the button was usable before.
    EXPECT_FALSE(object(0)->chestButton->interactable) << "blocked while its tip is open";
    EXPECT_EQ(Data()->gem->Quantity(), 2);
    // Opened, and back at its normal size once the swell is over.
    RunSeconds(0.6);
    EXPECT_EQ(object(2)->chestSkeletonGraphic->CurrentStateName(), "end");
    EXPECT_EQ(picture(2), "chest_open");
    const Vector3 size = object(2)->GetTransform()->LocalScale();
    EXPECT_NEAR(size.x, 1, 1e-3);
    EXPECT_NEAR(size.y, 1, 1e-3);
    // An empty list still initialises, and the screen hides the bar then.
    bar->Init({});
    EXPECT_TRUE(bar->battleChestInforObjects.empty());
}

TEST_F(ResultTest, ALossEarnsTheChestsOfTheDamageDealt) {
    Boot();
    ASSERT_TRUE(Click("StartButton"));
    BaseEnemy* enemy = Screen()->FieldEnemyBase();
    // Taken from the base itself, so the share dealt below stays right if its health is changed.
    const float max = enemy->health.GetCalculatedBaseValue();
    // 0.55 is clearly past the half that earns the first chest, so rounding cannot decide the
    // test. The base survives with the other 45 percent, which keeps the second chest locked.
    enemy->TakeDamage(max * 0.55f, false);
    // The player's own base falls after the damage was dealt, so the battle ends as a loss with
    // that damage on record.
    KillBase(false);
    const auto& chests = FirstAge()->battleChests;
    ASSERT_EQ(chests.size(), 2u);
    EXPECT_TRUE(chests[0]->CanCollect()) << "half the base was destroyed";
    EXPECT_FALSE(chests[1]->CanCollect()) << "the base still stood";
}

TEST_F(ResultTest, ABattleWithoutEnemyWavesDoesNotStartAndTheScreenStaysUsable) {
    Boot();
    // The waves are read when the remote configuration has loaded; an empty record then.
    Timeline* timeline = GameContent::Timelines()[0];
    // The timeline is shared game content, not a copy for this test, so the waves are kept here
    // and put back below.
    auto saved = timeline->ages[0]->enemyWave;
    timeline->ages[0]->enemyWave = std::make_shared<EnemyWaveOfAge>();
    // Emptied so that an error found after the click must come from this attempt to start.
    errors.clear();
    ASSERT_TRUE(Click("StartButton"));
    EXPECT_EQ(Battle()->status, BattleStatus::None);
    EXPECT_FALSE(errors.empty());
    EXPECT_TRUE(Screen()->startUI->ActiveInHierarchy());
    // The second way for the waves to be absent: no record at all, where the first attempt had a
    // record with nothing in it. Both must refuse the start.
    timeline->ages[0]->enemyWave = nullptr;
    EXPECT_FALSE(Screen()->StartBattle());
    timeline->ages[0]->enemyWave = saved;
    EXPECT_TRUE(Screen()->StartBattle()) << "with its waves back the same screen starts";
}

TEST_F(ResultTest, AStoredBattleBeyondTheCampaignOpensOnItsLastBattle) {
    // Stored index 7 lies past the end of the campaign, so the screen has to fall back to the last
    // battle that exists.
    KeyValueStore::SetInt("Current_Battle_Index", 7);
    Boot();
    // There is one battle for each age, so the last index is the number of ages less one; the cast
    // comes first to keep the subtraction signed.
    const int last = static_cast<int>(GameContent::Timelines()[0]->ages.size()) - 1;
    EXPECT_EQ(Screen()->battleIdChoose, last);
    EXPECT_NE(Battle()->map.Get(), nullptr);
    ASSERT_TRUE(Click("PreviousBattleButton"));
    // The step back starts from the corrected index. Taken from the stored 7 it would lead to 6,
    // which does not exist either.
    EXPECT_EQ(Screen()->battleIdChoose, last - 1);
    ASSERT_TRUE(Click("StartButton"));
    EXPECT_EQ(Battle()->status, BattleStatus::InProgress);
}

TEST_F(ResultTest, WinningTheLastBattleOfTheLastAgeOpensTheNextTimeline) {
    // The save stands at the last age with battle 1 as the highest unlocked, one win short of the
    // last battle.
    KeyValueStore::SetInt("Current_Age", 2);
    KeyValueStore::SetInt("Current_Battle_Index", 1);
    Boot();
    ASSERT_TRUE(Click("StartButton"));
    KillBase(true);
    // The win moves the index from 1 to 2 as soon as the base falls, before the reward is
    // collected.
    EXPECT_EQ(Data()->CurrentBattleIndex(), 2);
    EXPECT_FALSE(Data()->CanGoToNextTimeline())
        << "the win that unlocks the last battle does not yet";
    ASSERT_NE(WaitForPopup<WinPopup>(), nullptr);
    // Read after the win and before the collect, because the reload puts another screen in its
    // place.
    BattleState* before = Screen();
    ASSERT_TRUE(Click("CollectButton"));
    ASSERT_TRUE(WaitForReload(before));
    // The reloaded screen shows battle 2; going back to 1 makes the next win a repeat of a battle
    // already won.
    ASSERT_TRUE(Click("PreviousBattleButton"));
    ASSERT_EQ(Screen()->battleIdChoose, 1);
    ASSERT_TRUE(Click("StartButton"));
    KillBase(true);
    // A repeated win does not move the index; it stays at 2, and what has changed is that every
    // battle was already open when this one was won.
    EXPECT_EQ(Data()->CurrentBattleIndex(), 2);
    EXPECT_TRUE(Data()->CanGoToNextTimeline()) << "any win at the last age with every battle open";
}

TEST_F(ResultTest, NoDifficultyTiersLeaveTheLabelsAlone) {
    Boot();
    Battle()->difficulties.clear();
    // -1 stands for no tier, and the label code has to cope with it instead of using it as an
    // index.
    EXPECT_EQ(Battle()->GetBattleDifficultyIndex(), -1);
    Battle()->SetDifficultyLocalizeText(Screen()->battleIdText.Get());
    GameObject* label = GameObject::Create("DifficultyLabel");
    auto* info = label->AddComponent<DifficultInfor>();
    info->battleIdText = GameObject::Create("Id", label)->AddComponent<Text>();
    info->difficultText = GameObject::Create("Tier", label)->AddComponent<Text>();
    // The list has an entry on purpose: the empty tier text then comes from the index of -1 and
    // not from an empty list.
    info->listDifficulties = {"Difficulty/Normal"};
    info->SetDifficultiesLocalize();
    // The battle's number is still written, so only the tier part of the label goes without text.
    EXPECT_EQ(info->battleIdText->text, "1-1");
    EXPECT_EQ(info->difficultText->text, "");
    // The screen still starts its battle.
    EXPECT_TRUE(Screen()->StartBattle());
}
}  // namespace

namespace {
class FlyingRewardTest : public FlowTest {
protected:
    // The fixture owns the template. MakeTemplate() returns a plain pointer into it, valid until
    // the fixture is destroyed or the method is called again.
    std::unique_ptr<GameObject> panelTemplate;
    FlyingRewardPanel* MakeTemplate() {
        panelTemplate = GameObject::CreateTemplate("FlyingRewardPanel");
        panelTemplate->AddComponent<RectTransform>()->Stretch();
        auto* panel = panelTemplate->AddComponent<FlyingRewardPanel>();
        // The reward begins at the same point as the start marker, (-600, 300); the end marker
        // lies 1200 units to the right at the same height, so the flight is level.
        GameObject* flying =
            CreateUIObject("FlyingReward", panelTemplate.get(), {150, 150}, {-600, 300});
        flying->AddComponent<Image>();
        flying->AddComponent<Button>();
        panel->rewardObject.Reset(flying);
        panel->startTransform.Reset(
            CreateUIObject("Start", panelTemplate.get(), {10, 10}, {-600, 300})->GetTransform());
        panel->endTransform.Reset(
            CreateUIObject("End", panelTemplate.get(), {10, 10}, {600, 300})->GetTransform());
        panel->rewardsIconSprite = "event_art";
        return panel;
    }
};

TEST_F(FlyingRewardTest, AnUntouchedRewardFliesAwayAndATappedOneIsOfferedForAnAd) {
    KeyValueStore::SetInt("Show_Ads", 1);
    Boot();
    Transform* parent = Screen()->playUI->GetTransform();
    // No battle is started in this test, so the HUD that carries the panel is switched on by hand.
    Screen()->playUI->SetActive(true);
    FlyingRewardPanel* tmpl = MakeTemplate();
    // Init() makes a new panel under the parent and leaves the template reusable, as the second
    // call below shows. The reference turns false once its panel is destroyed.
    Ref<FlyingRewardPanel> first(tmpl->Init({Data()->gem, ModifiableValue<int64_t>(3)}, parent));
    ASSERT_TRUE(first);
    // 8.8 seconds and then 0.4 more come to 9.2, so the two checks enclose the 9 second flight
    // from both sides.
    RunSeconds(8.8);
    EXPECT_TRUE(first) << "still flying";
    RunSeconds(0.4);
    EXPECT_FALSE(first) << "gone after its 9 s";

    Ref<FlyingRewardPanel> second(tmpl->Init({Data()->gem, ModifiableValue<int64_t>(3)}, parent));
    RunSeconds(1);
    ASSERT_TRUE(Input::ClickObject(second->rewardObject.Get()));
    Frames(1);
    FlyingRewardPopup* popup = WaitForPopup<FlyingRewardPopup>();
    ASSERT_NE(popup, nullptr);
    // The popup goes on working at a time scale of 0: the waits and the press below happen while
    // the game is frozen.
    EXPECT_FLOAT_EQ(Time::TimeScale(), 0.0f) << "the offer freezes the game";
    EXPECT_EQ(popup->rewardAmountText->text, "3");
    RunSeconds(0.7);
    // The path picks the button inside this popup, because other popups have a CollectButton too.
    ASSERT_TRUE(Click("FlyingRewardPopup/Panel/CollectButton"));
    RunSeconds(2.5);
    // Ads are off in this test, so the reward is paid at once without one; only the second panel
    // pays, and the one that flew away gave nothing.
    EXPECT_EQ(Data()->gem->Quantity(), 3);
    EXPECT_FALSE(second) << "sent off once the popup closed";
    EXPECT_FLOAT_EQ(Time::TimeScale(), 1.0f);
}

// With ads on and no ad loaded, the flying reward's collect says why nothing happened: the
// ad-not-ready popup opens, and the reward is not granted.
TEST_F(FlyingRewardTest, WithAdsOnAndNoAdReadyTheCollectOpensTheAdNotReadyPopup) {
    Boot();
    // Checks the starting condition: on a save without the Show_Ads key ads are on, unlike in the
    // test above.
    ASSERT_TRUE(AdsController::Instance()->ShowAds());
    Transform* parent = Screen()->playUI->GetTransform();
    Screen()->playUI->SetActive(true);
    FlyingRewardPanel* tmpl = MakeTemplate();
    Ref<FlyingRewardPanel> panel(tmpl->Init({Data()->gem, ModifiableValue<int64_t>(3)}, parent));
    RunSeconds(1);
    ASSERT_TRUE(Input::ClickObject(panel->rewardObject.Get()));
    Frames(1);
    ASSERT_NE(WaitForPopup<FlyingRewardPopup>(), nullptr);
    RunSeconds(0.7);
    ASSERT_TRUE(Click("FlyingRewardPopup/Panel/CollectButton"));
    // The press leads to the notice instead of a payment, and the balance at the end confirms that
    // closing the notice grants nothing either.
    ASSERT_NE(WaitForPopup<AdNotReadyYetPopup>(), nullptr);
    RunSeconds(0.7);
    ASSERT_TRUE(Click("CloseButton"));
    RunSeconds(1);
    EXPECT_EQ(Data()->gem->Quantity(), 0);
    EXPECT_EQ(FindObjectOfType<AdNotReadyYetPopup>(), nullptr);
}

TEST_F(FlowTest, TheAgeBubbleIgnoresTapsWhileItOpens) {
    Boot();
    GameObject* bubble =
        CreateUIObject("AgeBubble", UIController::Instance()->mainCanvas.Get(), {400, 200});
    // Built by hand with just the two texts that Open() fills in.
    auto* info = bubble->AddComponent<AgeInformationPopup>();
    info->ageNameText.Reset(CreateUIObject("Name", bubble)->AddComponent<Text>());
    info->ageDescriptionText.Reset(CreateUIObject("About", bubble)->AddComponent<Text>());
    const Age& age = *Data()->timelines[0]->ages[1];
    info->Open(age);
    // Compares the localization term and not the translated text, so the result does not depend on
    // the language.
    EXPECT_EQ(info->ageNameText->term, age.ageNameLocalizedString);
    // 0.2 seconds in, the bubble is still opening and the tap must be ignored; after 0.3 more the
    // same tap at the same point closes it.
    RunSeconds(0.2);
    Input::SimulateClick({100, 100});
    Frames(2);
    EXPECT_TRUE(bubble->ActiveSelf());
    RunSeconds(0.3);
    Input::SimulateClick({100, 100});
    Frames(2);
    // Closing is animated as well, so the bubble is checked only after the whole animation and a
    // small margin of 0.05 seconds.
    RunSeconds(AgeInformationPopup::kAnimationSeconds + 0.05);
    EXPECT_FALSE(bubble->ActiveSelf());
}
}  // namespace
