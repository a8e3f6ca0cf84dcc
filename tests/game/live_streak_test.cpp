// The login streak: its levels day by day, missed days and the ad recovery, the gift box, the
// banner and the character's lines, on a pinned device clock.
#include "flow_fixture.h"

#include <set>

#include "core/ui/UIController.h"
#include "engine/time/DeviceClock.h"
#include "live/daily_reward/CommunicationButton.h"
#include "live/daily_reward/ConsecutiveDailyRewardPopup.h"
#include "live/daily_reward/DailyGiftBox.h"
#include "live/daily_reward/StreakInformation.h"
#include "online/ads/AdsController.h"

namespace {
// Plays the login streak as a row of visits and reads the outcome from saved values: level,
// streak, collected tiles and balances. A visit opens the popup, lets its timed sequence run and
// closes it; days pass only when a test advances the pinned clock. Results have to be read after
// the sequence has run, because the day's tile collects itself during it. Rules with many cases
// are asked of the popup template directly, without playing the days.
class StreakTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        DeviceClock::PinLocal(DateTime(2026, 6, 1, 10, 0, 0));
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 3);
        KeyValueStore::SetInt("Current_Battle_Index", 0);
        // The recovery's ad grants at once with ads off.
        KeyValueStore::SetInt("Show_Ads", 1);
    }
    // Opens the streak from its button and lets the day's sequence and collect run.
    ConsecutiveDailyRewardPopup* OpenAndSettle(double seconds = 8) {
        CloseLoginCalendars();
        Screen()->ShowDailyRewardPopup("Consecutive_Login");
        // The default of 8 s leaves time for the whole sequence and the collect; tests pass less
        // when they only need the popup on screen.
        RunSeconds(seconds);
        return FindObjectOfType<ConsecutiveDailyRewardPopup>();
    }
    void CloseStreak() {
        if (auto* p = FindObjectOfType<ConsecutiveDailyRewardPopup>()) p->Close();
        RunSeconds(0.5);
    }
    // Levels count from 0 and tiles from 1, so level n goes with tile n + 1: after the first visit
    // the level is 0 and tile 1 is collected.
    int Level() { return KeyValueStore::GetInt("Daily_Reward_Consecutive_Login_Current_Level"); }
    int Streak() { return KeyValueStore::GetInt("Daily_Reward_Consecutive_Login_Current_Streak"); }
    bool TileCollected(int day) {
        return KeyValueStore::GetInt("Daily_Reward_Consecutive_Login_Day_" + std::to_string(day) +
                                     "_Collected") == 1;
    }
};

TEST_F(StreakTest, EachDayClimbsALevelAndItsTileCollectsItself) {
    Boot();
    const int64_t coins = Data()->coin->Quantity();
    ConsecutiveDailyRewardPopup* popup = OpenAndSettle();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Level(), 0);
    EXPECT_EQ(Streak(), 1);
    EXPECT_TRUE(TileCollected(1));
    EXPECT_EQ(Data()->coin->Quantity(), coins + 50);
    // The login is saved as a date without its hour: the clock stands at 10:00, the saved value at
    // midnight.
    EXPECT_EQ(popup->LastLoginTime(), DateTime(2026, 6, 1));
    EXPECT_TRUE(popup->IsActiveAndEnabled()) << "back on screen after the reward flew";

    // The same day again: nothing more.
    CloseStreak();
    OpenAndSettle();
    EXPECT_EQ(Data()->coin->Quantity(), coins + 50);
    CloseStreak();

    // 86400 seconds are one day, so the clock moves to June 2 at 10:00 and the next visit counts
    // as the following day.
    DeviceClock::Advance(86400);
    OpenAndSettle();
    EXPECT_EQ(Level(), 1);
    EXPECT_EQ(Streak(), 2);
    EXPECT_TRUE(TileCollected(2));
    EXPECT_EQ(Data()->coin->Quantity(), coins + 50 + 80);
}

TEST_F(StreakTest, ThePreviewFollowsTheDaysSinceTheLastLogin) {
    Boot();
    // Entry 1 of the list is the streak's template. Its setters and previews work without the
    // popup being opened, but the list gives const access, hence the cast.
    auto* popup =
        const_cast<ConsecutiveDailyRewardPopup*>(dynamic_cast<const ConsecutiveDailyRewardPopup*>(
            PopupController::Instance()->dailyRewardPopups[1].Get()));
    ASSERT_NE(popup, nullptr);
    const DateTime today(2026, 6, 10);
    struct Case {
        int daysAgo;  // -1: never logged in
        int level, streak;
        int nextLevel;
        bool missed;
        int nextStreak;
    };
    // The same day keeps level and streak, and the next day adds one to both, though the level
    // stops at 6 while the streak goes on to 8. After a gap the level loses one for each day
    // missed and the streak restarts at 1: a login three days ago means two missed days, so level
    // 4 becomes 2. Level 0 cannot fall further.
    for (const Case& c : std::vector<Case>{{-1, 0, 0, 0, false, 1},
                                           {0, 3, 4, 3, false, 4},
                                           {1, 3, 4, 4, false, 5},
                                           {1, 0, 1, 1, false, 2},
                                           {3, 4, 9, 2, true, 1},
                                           {5, 0, 2, 0, true, 1},
                                           {1, 6, 7, 6, false, 8}}) {
        // Packs both inputs into one number: three days ago at level 4 reads 304, and the case
        // without a login reads -100.
        SCOPED_TRACE(c.daysAgo * 100 + c.level);
        // A player who never logged in has no saved time at all, so the key is removed instead of
        // given some early date.
        if (c.daysAgo < 0)
            KeyValueStore::DeleteKey(popup->Key("_Last_Login_Time"));
        else
            popup->SetLastLoginTime(today.AddDays(-c.daysAgo));
        popup->SetCurrentLevel(c.level);
        popup->SetCurrentStreak(c.streak);
        const auto [level, missed] = popup->PreviewNextLevel(today);
        EXPECT_EQ(level, c.nextLevel);
        EXPECT_EQ(missed, c.missed);
        EXPECT_EQ(popup->PreviewNextStreak(today), c.nextStreak);
    }
    // A clock set back a week reads the last login's day.
    popup->SetLastLoginTime(today);
    EXPECT_EQ(popup->GetTrustedToday(today.AddDays(-7)), today);
}

TEST_F(StreakTest, MissedDaysDropTheLevelAndOneAdTheSameDayClimbsBackOnce) {
    Boot();
    OpenAndSettle();
    CloseStreak();
    // The template answers whether today is collected while no popup is open.
    auto* tmpl = PopupController::Instance()->dailyRewardPopups[1].Get();
    // Four days in, then three days away: level 3 to level 1.
    for (int day = 1; day <= 3; ++day) {
        DeviceClock::Advance(86400);
        OpenAndSettle();
        CloseStreak();
    }
    ASSERT_EQ(Level(), 3);
    // The last visit was on June 4 and this is June 7, so June 5 and 6 were missed and level 3
    // falls by two to 1.
    DeviceClock::Advance(3 * 86400);
    EXPECT_FALSE(tmpl->TodayCollected()) << "missed days make the streak due";
    ConsecutiveDailyRewardPopup* popup = OpenAndSettle();
    EXPECT_EQ(Level(), 1);
    // The streak does not fall step by step as the level does: it starts again at 1.
    EXPECT_EQ(Streak(), 1);
    EXPECT_FALSE(TileCollected(4)) << "tiles above the new level are reset";
    ASSERT_NE(Input::FindUIObject("IncreaseOneLevelButton"), nullptr);
    ASSERT_TRUE(Click("IncreaseOneLevelButton"));
    RunSeconds(8);
    EXPECT_EQ(Level(), 2);
    // The recovered level 2 goes with tile 3, which collects itself as on a normal day.
    EXPECT_TRUE(TileCollected(3));
    // Level 2 is still below the 3 held before the gap, yet the button is gone: one recovery gives
    // back one level, not all that was lost.
    EXPECT_EQ(Input::FindUIObject("IncreaseOneLevelButton"), nullptr) << "once a day";
    EXPECT_TRUE(popup->IsRecoverAffectionUsedToday(DateTime::Today()));
    GameObject* block = UIController::Instance()->blockScreenCanvas.Get();
    EXPECT_FALSE(block && block->ActiveSelf()) << "the screen block is released";
}

TEST_F(StreakTest, TheGiftBoxPaysOnceADayTheChosenBattlesLastEnemyCoinsAndGems) {
    Boot();
    OpenAndSettle();
    // Read after the day's own tile has paid, so the differences below come from the box alone.
    const int64_t coins = Data()->coin->Quantity();
    const int64_t gems = Data()->gem->Quantity();
    ASSERT_TRUE(Pressable("DailyGiftBoxButton"));
    ASSERT_TRUE(Click("DailyGiftBoxButton"));
    // The balances are read only after the gifts have had time to fly.
    RunSeconds(2.5);
    EXPECT_EQ(Data()->coin->Quantity(), coins + 8) << "the warlord drops 8";
    EXPECT_EQ(Data()->gem->Quantity(), gems + 3);
    EXPECT_FALSE(Pressable("DailyGiftBoxButton"));
    CloseStreak();
    OpenAndSettle(1);
    EXPECT_FALSE(Pressable("DailyGiftBoxButton")) << "the same day";
    CloseStreak();
    DeviceClock::Advance(86400);
    OpenAndSettle(1);
    EXPECT_TRUE(Pressable("DailyGiftBoxButton"));
}

TEST_F(StreakTest, TheBannerAndTheCharactersLines) {
    Boot();
    ConsecutiveDailyRewardPopup* popup = OpenAndSettle(0.1);
    ASSERT_NE(popup, nullptr);
    const StreakInformation* banner = popup->streakInformation.Get();
    // The arguments are the levels before and after, counted from 0, while the text counts days
    // from 1: (2, 3) reads Day 3 to Day 4. A lower second value selects the missed-day line, and 6
    // to 6 the line for the top.
    EXPECT_EQ(banner->GetQuantityLocalizedText(0, 0), "Day 1 of your streak!");
    EXPECT_EQ(banner->GetQuantityLocalizedText(6, 6), "Top of the streak: the big chest again!");
    EXPECT_EQ(banner->GetQuantityLocalizedText(2, 3), "Day 3 → Day 4");
    EXPECT_EQ(banner->GetQuantityLocalizedText(4, 2), "Day 5 → Day 3: you missed a day");

    CommunicationButton* bubble = popup->communicationButton.Get();
    std::set<int> seen;
    for (int i = 0; i < 6; ++i) seen.insert(bubble->GetRandomTextIndex());
    EXPECT_EQ(seen.size(), 6u) << "every line once before any repeats";
    bubble->ShowText("Hello there");
    // Long enough for typing to start but not to finish, so the shown text must be shorter than
    // the full 11 characters.
    RunSeconds(0.05);
    EXPECT_TRUE(bubble->isShowDialog);
    EXPECT_LT(bubble->dialogContentText->PlainText().size(), std::string("Hello there").size());
    bubble->ShowMessageDialog();  // a tap while typing shows the whole line
    RunSeconds(0.05);
    EXPECT_EQ(bubble->dialogContentText->PlainText(), "Hello there");
    // The flag is true only while the line is being typed, so it drops once the whole text stands.
    EXPECT_FALSE(bubble->isShowDialog);
    // The farewell is picked at random and comes back as a text key, so only its common prefix can
    // be checked.
    EXPECT_EQ(bubble->PickRandomFarewellForLevel(3, true).rfind("DailyReward/Farewell/Missed", 0),
              0u);
}
}  // namespace

namespace {
TEST_F(StreakTest, TheScreenBlockGoesEvenWhenThePopupIsDestroyedWhileTheGiftFlies) {
    Boot();
    OpenAndSettle();
    ASSERT_TRUE(Click("DailyGiftBoxButton"));
    // The block belongs to the UIController and not to the popup, so this pointer can still be
    // read after the popups are cleared.
    GameObject* block = UIController::Instance()->blockScreenCanvas.Get();
    ASSERT_NE(block, nullptr);
    // No time has run since the click: the block goes up at once, before the gifts land.
    EXPECT_TRUE(block->ActiveSelf());
    // A reload or a cloud restore clears every popup meanwhile.
    PopupController::Instance()->DisableAllPopup();
    // The same 2.5 s as a normal gift. The release has to happen even though the popup that
    // started the flight is gone.
    RunSeconds(2.5);
    EXPECT_FALSE(block->ActiveSelf());
}

TEST(DailyRewardPopupTest, ACalendarWithoutTilesIsCollectedAndFinished) {
    DailyRewardPopup empty;
    // With no tile left uncollected the answer is true, while the missing unlock condition makes
    // the next answer false; the two are decided separately.
    EXPECT_TRUE(empty.CollectAllRewards());
    EXPECT_FALSE(empty.IsUnlocked()) << "no condition: never open to the player";
}
}  // namespace
