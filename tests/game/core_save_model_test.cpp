// The save model: stored properties, the setters' resets, derived values, the daily reset.
#include "battle/campaign/Timeline.h"
#include "battle/chests/BattleChest.h"
#include "battle/upgrades/PreBattleUpgrade.h"
#include "core/data/DataController.h"
#include "engine/log/Log.h"
#include "progression/items/Item.h"
#include "support/GameTest.h"

namespace {
// Loads the Loading scene, which brings up the DataController that the tests work on, over the
// key-value store.
class SaveModelTest : public GameTest {
protected:
    DataController* data = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        ASSERT_TRUE(SceneManager::LoadScene("Loading"));
        data = DataController::Instance();
        ASSERT_NE(data, nullptr);
    }
};

TEST_F(SaveModelTest, AFreshInstallReadsTheDefaults) {
    EXPECT_EQ(data->CurrentTimeline(), 0);
    EXPECT_EQ(data->CurrentAge(), 0);
    EXPECT_EQ(data->CurrentBattleIndex(), 0);
    EXPECT_FALSE(data->CanGoToNextTimeline());
    // A new player already owns ally 0, so the list is never empty at the start.
    EXPECT_EQ(data->AlliesOpenedId(), std::vector<int>{0});
    EXPECT_TRUE(data->Music());
    EXPECT_TRUE(data->Sound());
    EXPECT_EQ(data->NickName(), "User");
    EXPECT_FALSE(data->TempBattleChestRewardsCollected());
}

// The setter clamps to 0 and limitedTimeline before it writes: 12 is stored as 9 and -3 as 0. This
// differs from a bad value already in the store, which is clamped only when read.
TEST_F(SaveModelTest, TheTimelineIsClampedAndItsContentRepeats) {
    struct Case {
        int set, stored;
    };
    data->limitedTimeline = 9;
    for (Case c : {Case{12, 9}, Case{-3, 0}, Case{7, 7}, Case{9, 9}}) {
        data->SetCurrentTimeline(c.set);
        EXPECT_EQ(data->CurrentTimeline(), c.stored) << "set " << c.set;
        EXPECT_EQ(KeyValueStore::GetInt("Current_Timeline"), c.stored);
    }
    data->SetCurrentTimeline(7);
    int count = static_cast<int>(data->timelines.size());
    // The counter can pass the number of timelines, and their content then repeats through the
    // remainder. The count is taken from the data, so adding a timeline does not break the check.
    EXPECT_EQ(data->TimelineId(), 7 % count);
}

// An edited or damaged save can hold any integer under the progress keys; it reads as the
// nearest value of the campaign, warned about once, and the store keeps what it holds.
TEST_F(SaveModelTest, OutOfRangeProgressReadsClampedIntoTheCampaignAndStaysStored) {
    std::vector<std::string> warnings;
    Log::SetSink([&](LogLevel level, std::string_view line) {
        if (level == LogLevel::Warning) warnings.emplace_back(line);
    });
    data->limitedTimeline = 9;
    // The age and battle rows are measured against timeline 0, so the timeline key must be back at
    // 0 when they run.
    const int lastAge = static_cast<int>(data->timelines[0]->ages.size()) - 1;
    ASSERT_GT(lastAge, 0);
    struct Case {
        const char* key;
        int stored, read;
    };
    const Case cases[] = {
        {"Current_Timeline", -1, 0},
        {"Current_Timeline", INT32_MIN, 0},
        {"Current_Timeline", 10, 9},
        {"Current_Timeline", INT32_MAX, 9},
        {"Current_Timeline", 9, 9},
        {"Current_Timeline", 0, 0},
        {"Current_Age", -1, 0},
        {"Current_Age", lastAge + 1, lastAge},
        {"Current_Age", 99, lastAge},
        {"Current_Age", INT32_MAX, lastAge},
        {"Current_Age", lastAge, lastAge},
        {"Current_Battle_Index", -1, 0},
        {"Current_Battle_Index", lastAge + 1, lastAge},
        {"Current_Battle_Index", 4, lastAge},
        {"Current_Battle_Index", INT32_MAX, lastAge},
        {"Current_Battle_Index", lastAge, lastAge},
    };
    for (const Case& c : cases) {
        KeyValueStore::SetInt(c.key, c.stored);
        warnings.clear();
        const std::string key = c.key;
        auto read = [&] {
            return key == "Current_Timeline" ? data->CurrentTimeline()
                   : key == "Current_Age"    ? data->CurrentAge()
                                             : data->CurrentBattleIndex();
        };
        // Read twice on purpose: the value must be the same both times, and the second read must
        // not warn again, which the count of one warning below verifies.
        EXPECT_EQ(read(), c.read) << c.key << " " << c.stored;
        EXPECT_EQ(read(), c.read) << c.key << " " << c.stored;
        // The fallback of -7 occurs in no row, so a key that a read had deleted would show up as a
        // mismatch.
        EXPECT_EQ(KeyValueStore::GetInt(c.key, -7), c.stored) << "a read does not rewrite the save";
        if (c.read == c.stored) {
            EXPECT_TRUE(warnings.empty()) << c.key << " " << c.stored << ": " << warnings.front();
            continue;
        }
        ASSERT_EQ(warnings.size(), 1u) << c.key << " " << c.stored << ": warned once";
        // The warning has to name the key, the stored value and the value used instead, so that a
        // damaged save can be understood from the log alone.
        for (const std::string& part : {key, std::to_string(c.stored), std::to_string(c.read)})
            EXPECT_NE(warnings[0].find(part), std::string::npos)
                << warnings[0] << " lacks " << part;
        // Clears the bad value before the next row. Rows that read back unchanged skip this, and
        // for the timeline the last row stores 0 itself before the age rows begin.
        KeyValueStore::SetInt(c.key, 0);
    }
    // The age and the battle range over the timeline the clamped counter gives.
    KeyValueStore::SetInt("Current_Timeline", INT32_MAX);
    KeyValueStore::SetInt("Current_Age", 99);
    // The age limit comes from the timeline really in use: the counter clamps to 9, and the
    // remainder picks the timeline whose ages are counted.
    const int ages = static_cast<int>(data->timelines[data->TimelineId()]->ages.size());
    EXPECT_EQ(data->TimelineId(), 9 % static_cast<int>(data->timelines.size()));
    EXPECT_EQ(data->CurrentAge(), ages - 1);
    // The sink writes into the local list of warnings, so it is removed before that list goes out
    // of scope.
    Log::SetSink({});
}

TEST_F(SaveModelTest, SettingTheTimelineResetsEverythingThatLastsOneTimelineEvenWhenUnchanged) {
    Timeline* first = data->timelines[0];
    // Belongs to timeline 0, the one about to be left. Both of its flags are set so that the reset
    // has something to clear.
    BattleChest* chest = first->ages[0]->battleChests[0];
    chest->SetCanCollect(true);
    chest->SetCollected(true);
    // Written straight to the store, so that no setter's resets run while the starting state is
    // being built.
    KeyValueStore::SetInt("Current_Age", 2);
    data->SetCurrentBattleIndex(2);
    data->SetCanGoToNextTimeline(true);
    data->AddNewAllyOpenedId(1);
    for (PreBattleUpgrade* u : data->preBattleUpgrades) u->SetLevel(3);
    data->coin->Add(500);
    // Stored as locked, so the unlocked state seen afterwards can only come from setting the
    // timeline.
    KeyValueStore::SetInt("Timeline_1_UnLocked", 0);

    data->SetCurrentTimeline(1);

    EXPECT_FALSE(chest->CanCollect()) << "the chests of the timeline left are cleared";
    EXPECT_FALSE(chest->Collected());
    EXPECT_TRUE(data->timelines[1]->Unlocked());
    EXPECT_EQ(data->CurrentAge(), 0);
    EXPECT_EQ(data->CurrentBattleIndex(), 0);
    EXPECT_FALSE(data->CanGoToNextTimeline());
    EXPECT_EQ(KeyValueStore::GetString("Allies_Opened_Id"), "0");
    for (PreBattleUpgrade* u : data->preBattleUpgrades) EXPECT_EQ(u->Level(), 0);
    EXPECT_EQ(data->coin->Quantity(), 0);

    data->SetCurrentBattleIndex(2);
    data->coin->Add(10);
    // Sets the value it already has. The resets still run, so a caller must not set the timeline
    // again merely to refresh it: coins and battle progress would be lost.
    data->SetCurrentTimeline(1);
    EXPECT_EQ(data->CurrentBattleIndex(), 0);
    EXPECT_EQ(data->coin->Quantity(), 0);
}

// The age setter clears the opened allies and the coins but leaves the battle index at 2. Code
// that moves to a new age and wants its first battle must set the index itself.
TEST_F(SaveModelTest, SettingTheAgeKeepsTheBattleIndexButResetsTheAgesKeys) {
    data->SetCurrentBattleIndex(2);
    data->AddNewAllyOpenedId(2);
    data->coin->Add(40);
    data->SetCurrentAge(1);
    EXPECT_EQ(data->CurrentAge(), 1);
    EXPECT_EQ(data->CurrentBattleIndex(), 2);
    EXPECT_EQ(data->AlliesOpenedIdString(), "0");
    EXPECT_EQ(data->coin->Quantity(), 0);
}

TEST_F(SaveModelTest, TheAlliesListReadsAndGrows) {
    data->SetAlliesOpenedIdString("0,2,5");
    EXPECT_EQ(data->AlliesOpenedId(), (std::vector<int>{0, 2, 5}));
    data->AddNewAllyOpenedId(7);
    EXPECT_EQ(KeyValueStore::GetString("Allies_Opened_Id"), "0,2,5,7");
    // Adding does not look for duplicates: a second 7 is appended and read back, so a caller that
    // wants each ally once has to check first.
    data->AddNewAllyOpenedId(7);
    EXPECT_EQ(data->AlliesOpenedId(), (std::vector<int>{0, 2, 5, 7, 7}));
}

TEST_F(SaveModelTest, FastSpeedStates) {
    struct Case {
        int stored;
        bool have;
    };
    // Not a plain test for a positive value: -1 and 0 mean no fast speed, while -2 counts as
    // having it.
    for (Case c : {Case{-2, true}, Case{-1, false}, Case{0, false}, Case{45, true}}) {
        data->SetX2SpeedTime(c.stored);
        EXPECT_EQ(data->HaveX2Speed(), c.have) << c.stored;
    }
}

TEST_F(SaveModelTest, TimelineAndAgeCondition) {
    data->limitedTimeline = 5;
    KeyValueStore::SetInt("Current_Timeline", 2);
    KeyValueStore::SetInt("Current_Age", 1);
    struct Case {
        int timeline, age;
        bool expected;
    };
    // With progress at timeline 2, age 1, an earlier timeline passes whatever its age, as 1,9
    // shows. The same timeline passes only up to the current age, and a later one fails. Timeline
    // 6 is also beyond the limit of 5.
    for (Case c : {Case{6, 0, false}, Case{3, 0, false}, Case{1, 9, true}, Case{2, 1, true},
                   Case{2, 2, false}}) {
        EXPECT_EQ(data->TimelineAndAgeCondition(c.timeline, c.age), c.expected)
            << c.timeline << "," << c.age;
    }
}

TEST_F(SaveModelTest, TimelineUnlockFlagDefaults) {
    Timeline zero, one;
    zero.id = 0;
    one.id = 1;
    EXPECT_TRUE(zero.Unlocked());
    EXPECT_FALSE(one.Unlocked());
    // A stored 0 wins over the default, so even timeline 0 is open only as long as nothing else
    // was written for it.
    KeyValueStore::SetInt("Timeline_0_UnLocked", 0);
    EXPECT_FALSE(zero.Unlocked());
}

TEST_F(SaveModelTest, DurationsUseTheFourUnitTerms) {
    // 90061 seconds are 1 day, 1 hour, 1 minute and 1 second, and the seconds are dropped after
    // three units. In 3601 the zero minutes are skipped rather than shown as 0m.
    EXPECT_EQ(data->FormatTimeSecond(90061), "1d1h1m");
    EXPECT_EQ(data->FormatTimeSecond(3601), "1h1s");
    EXPECT_EQ(data->FormatTimeSecond(0), "0s");
    // 7199 seconds are one second short of two hours. The single unit is cut down, not rounded up.
    EXPECT_EQ(data->FormatTimeSecondSingleUnit(7199), "1h");
}

TEST(DailyResetTest, DueFromTheFirstMidnightAfterTheRefill) {
    const DateTime march9(2026, 3, 9), march10(2026, 3, 10);
    // The stored date is the midnight when the next reset falls due, not the time of the refill.
    const DateTime stored = march9.AddDays(1);  // a refill on 9 March
    EXPECT_EQ(stored, march10);
    // The minimum date means that no refill has been stored, and the reset is then due at once.
    EXPECT_TRUE(DataController::IsDailyResetDue(DateTime::MinValue(), march9));
    EXPECT_FALSE(DataController::IsDailyResetDue(stored, march9));
    // The midnight itself already counts as due, so the comparison includes equality.
    EXPECT_TRUE(DataController::IsDailyResetDue(stored, march10));
    EXPECT_TRUE(DataController::IsDailyResetDue(stored, DateTime(2026, 3, 12)));
    // A reset stored ahead (the clock was set back) waits until the clock passes it.
    EXPECT_FALSE(DataController::IsDailyResetDue(DateTime(2026, 3, 20), march10));
    // The stored text round-trips.
    DateTime read = DateTime::ReadStored(stored.ToStored());
    EXPECT_EQ(read, stored);
    // Unreadable text gives the minimum date, which by the first check above makes the reset due
    // instead of blocking it for good.
    EXPECT_EQ(DateTime::ReadStored("not a date"), DateTime::MinValue());
}

TEST_F(SaveModelTest, CurrenciesNeverGoBelowZeroAndBadStoredTextReadsZero) {
    Item* coin = data->coin;
    coin->Add(30);
    // A negative amount is ignored, so Add cannot be used to take coins away. Only Spend lowers
    // the quantity.
    coin->Add(-5);
    EXPECT_EQ(coin->Quantity(), 30);
    // Spending 50 of 30 leaves 0 and not -20. The quantity alone does not tell whether the whole
    // price was covered, so that must be checked beforehand.
    coin->Spend(50);
    EXPECT_EQ(coin->Quantity(), 0);
    KeyValueStore::SetString("Coins", "lots");
    EXPECT_EQ(coin->Quantity(), 0);
    // The quantity is kept as text and read as a 64-bit number. One below the maximum plus 10
    // would overflow, so the sum stops at the maximum.
    KeyValueStore::SetString("Coins", std::to_string(INT64_MAX - 1));
    coin->Add(10);
    EXPECT_EQ(coin->Quantity(), INT64_MAX) << "saturates instead of wrapping";
}
}  // namespace
