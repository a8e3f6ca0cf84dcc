// The daily content on the home screen: the mission chain of the day and the login calendar,
// on a pinned device clock.
#include "flow_fixture.h"

#include <algorithm>
#include <set>

#include "core/data/StoredValues.h"
#include "engine/time/DeviceClock.h"
#include "live/daily_mission/DailyMission.h"
#include "live/daily_mission/DailyMissionController.h"
#include "live/daily_reward/DailyRewardPopup.h"
#include "online/ads/AdsController.h"
#include "platform/notifications/LocalNotifications.h"

namespace {
// Each test starts at 10:00 on 1 June 2026 with closeLoginCalendars cleared, because several tests
// here look for the calendar popup themselves. Stored counters then decide what daily content
// appears, so they are set before Boot() reads them.
class DailyTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        closeLoginCalendars = false;
        DeviceClock::PinLocal(DateTime(2026, 6, 1, 10, 0, 0));
    }
    void PlayedBattles(int n) { KeyValueStore::SetInt("Number_Of_Time_Play_Battle", n); }
    DailyMissionController* Missions() { return DailyMissionController::Instance(); }
    // Keeps the order of the chain, which the caller relies on when it checks that ads come last.
    std::vector<int> TodayIds() {
        std::vector<int> ids;
        for (DailyMission* m : Missions()->DailyMissionsToday()) ids.push_back(m->id);
        return ids;
    }
    // Searches the full list of missions rather than today's chain, so a kind that was not picked
    // can still be inspected. It returns null for an unknown id, and the callers use the result
    // without a check.
    DailyMission* Find(int id) {
        for (DailyMission* m : Missions()->dailyMissions)
            if (m->id == id) return m;
        return nullptr;
    }
    // Starts a day whose chain is exactly `ids`, every target set to `target`.
    void ForceDay(const std::vector<int>& ids, int64_t target) {
        std::vector<DailyMission*> chain;
        for (int id : ids) {
            DailyMission* m = Find(id);
            // The reset comes before the target so that the target is the last value written.
            m->ResetValues();
            m->SetProgressRequired(target);
            chain.push_back(m);
        }
        Missions()->SetDailyMissionsToday(chain);
        // A reset time at the next midnight is still ahead of the pinned clock, so Init() carries
        // on with the forced chain instead of picking a new one.
        Missions()->SetTimeReset(DateTime::Today().AddDays(1));
        Missions()->Init();
    }
    GameObject* Widget() { return Input::FindUIObject("DailyMissionWidget"); }
};

TEST_F(DailyTest, TheMissionsWaitForTwoBattlesThenADayOfAtMostFiveStarts) {
    PlayedBattles(1);
    Boot();
    EXPECT_EQ(Widget(), nullptr);
    // With one battle played no day has been started at all: the reset time is not stored, so the
    // widget is not merely hidden.
    EXPECT_FALSE(KeyValueStore::HasKey(DailyMissionController::kTimeResetKey));

    // Ads on and every ally open: all seven kinds are eligible, five are picked, ads last.
    PlayedBattles(2);
    KeyValueStore::SetString("Allies_Opened_Id", "0,1,2");
    // Five of seven kinds are picked, so a single round could leave ads out and prove nothing
    // about their place. Twenty restarts repeat the checks for size, duplicates and order.
    for (int round = 0; round < 20; ++round) {
        Missions()->ReStartDailyMissions();
        const std::vector<int> ids = TodayIds();
        ASSERT_EQ(ids.size(), 5u);
        EXPECT_EQ(std::set<int>(ids.begin(), ids.end()).size(), 5u);
        auto ads = std::find(ids.begin(), ids.end(), DailyMission::WatchAds);
        if (ads != ids.end()) EXPECT_EQ(ads, ids.end() - 1);
    }
    // Ads removed and only the first ally open: four kinds, never ads or allies 1 and 2.
    AdsController::Instance()->SetShowAds(false);
    KeyValueStore::SetString("Allies_Opened_Id", "0");
    // Four eligible kinds are fewer than the limit of five, so the chain must hold all of them.
    // Sorting removes the order of the pick and lets the ids be compared exactly.
    Missions()->ReStartDailyMissions();
    std::vector<int> ids = TodayIds();
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Find(0)->ProgressRequired(), 60) << "20 x the raider's 3 coins";
    for (int id : {1, 2})
        EXPECT_TRUE(Find(id)->ProgressRequired() >= 16 && Find(id)->ProgressRequired() <= 30);
    EXPECT_TRUE(Find(3)->ProgressRequired() >= 6 && Find(3)->ProgressRequired() <= 20);
    EXPECT_EQ(Find(6)->ProgressRequired(), 0) << "a kind not picked keeps no target";
    // The day started on 1 June ends at the midnight that begins 2 June.
    EXPECT_EQ(StoredValues::GetDate(DailyMissionController::kTimeResetKey), DateTime(2026, 6, 2));
}

TEST_F(DailyTest, OnlyTheMissionOnDisplayCountsCappedAndItsCollectPaysAndMovesOn) {
    PlayedBattles(2);
    Boot();
    CloseLoginCalendars();
    // The first id is the mission on display and the second waits its turn, so mission 0 must
    // ignore progress until mission 1 has been collected.
    ForceDay({1, 0}, 3);
    ASSERT_NE(Widget(), nullptr);
    EXPECT_EQ(Missions()->currentDailyMission->id, 1);
    Missions()->ChangeProgressValue(0, 500);  // coins while enemies are current: dropped
    EXPECT_EQ(Find(0)->Progress(), 0);
    Missions()->ChangeProgressValue(1, 2);
    EXPECT_FALSE(Pressable("DailyMissionCollectButton"));
    // 2 + 5 would be 7, but the target is 3, so 3 is stored and the collect button becomes
    // pressable.
    Missions()->ChangeProgressValue(1, 5);
    EXPECT_EQ(Find(1)->Progress(), 3) << "capped at the target";
    ASSERT_TRUE(Pressable("DailyMissionCollectButton"));
    const int64_t coins = Data()->coin->Quantity();
    ASSERT_TRUE(Click("DailyMissionCollectButton"));
    EXPECT_EQ(Data()->coin->Quantity(), coins + 60);
    EXPECT_TRUE(Find(1)->MissionComplete());
    EXPECT_EQ(Missions()->currentDailyMission->id, 0);
    // The label counts places in the chain, not ids: mission 0 is second of the two, hence 2/2.
    EXPECT_EQ(
        Input::FindUIObject("DailyMissionWidget/MissionIndex")->GetComponent<Text>()->PlainText(),
        "Mission 2/2");
    // Exactly the target is enough here because the 500 reported earlier was dropped and not kept
    // for later.
    Missions()->ChangeProgressValue(0, 3);
    ASSERT_TRUE(Click("DailyMissionCollectButton"));
    EXPECT_EQ(Widget(), nullptr) << "every mission collected: hidden until tomorrow";
    // Progress can still be reported after the last collect, when there is no current mission, and
    // must leave it null.
    Missions()->ChangeProgressValue(0, 3);
    EXPECT_EQ(Missions()->currentDailyMission, nullptr);
}

TEST_F(DailyTest, MidnightStartsTheNextDayAndABadStoredProgressReadsZero) {
    PlayedBattles(2);
    DeviceClock::PinLocal(DateTime(2026, 6, 1, 23, 59, 57));
    Boot();
    ForceDay({2}, 5);
    KeyValueStore::SetString(Find(2)->ProgressKey(), "lots");
    EXPECT_EQ(Find(2)->Progress(), 0);
    errors.clear();
    // Five seconds on from 23:59:57 is 2 June, past the reset time that ForceDay() stored. The new
    // day must therefore store 3 June and pick a chain of its own.
    DeviceClock::Advance(5);
    RunSeconds(4);
    EXPECT_EQ(StoredValues::GetDate(DailyMissionController::kTimeResetKey), DateTime(2026, 6, 3));
    EXPECT_FALSE(TodayIds().empty());
}

TEST_F(DailyTest, TheLoginCalendarOpensAfterTheFirstBattleAndPaysDayOneBy1_45sOfRealTime) {
    PlayedBattles(1);
    Boot();
    Time::SetTimeScale(0);
    DailyRewardPopup* calendar = WaitForPopup<DailyRewardPopup>(1);
    ASSERT_NE(calendar, nullptr);
    EXPECT_TRUE(Input::FindUIObject("DailyRewardButton_Daily_Login/Notice") != nullptr);
    const int64_t coins = Data()->coin->Quantity();
    // Game time is frozen by the zero scale, so only real time can bring the payment. The checks
    // at 1.3 s and 1.6 s enclose the expected 1.45 s.
    RunSeconds(1.3);
    EXPECT_EQ(Data()->coin->Quantity(), coins);
    RunSeconds(0.3);
    EXPECT_EQ(Data()->coin->Quantity(), coins + 100);
    EXPECT_EQ(KeyValueStore::GetInt("Daily_Reward_Daily_Login_Day_1_Collected", 0), 1);
    EXPECT_EQ(Input::FindUIObject("DailyRewardButton_Daily_Login/Notice"), nullptr)
        << "the dot goes at once";
    EXPECT_TRUE(calendar->TodayCollected());
    Time::SetTimeScale(1);

    // Opened again the same day: nothing more.
    calendar->Close();
    RunSeconds(0.5);
    ASSERT_TRUE(Click("DailyRewardButton_Daily_Login"));
    RunSeconds(2);
    EXPECT_EQ(Data()->coin->Quantity(), coins + 100);

    // Three days later: the next tile, day 2, and only it.
    DeviceClock::Advance(3 * 86400.0);
    // The popup opened by the last click is still up when the clock jumps. TodayCollected() has to
    // follow the new date and not an answer kept from when the popup opened.
    calendar = FindObjectOfType<DailyRewardPopup>();
    ASSERT_NE(calendar, nullptr);
    EXPECT_FALSE(calendar->TodayCollected());
    const int64_t gems = Data()->gem->Quantity();
    calendar->Close();
    RunSeconds(0.5);
    ASSERT_TRUE(Click("DailyRewardButton_Daily_Login"));
    RunSeconds(2);
    EXPECT_EQ(Data()->gem->Quantity(), gems + 5);
    // Three days passed but the calendar moved on by one tile only: day 2 pays its 5 gems and day
    // 3 stays uncollected.
    EXPECT_EQ(KeyValueStore::GetInt("Daily_Reward_Daily_Login_Day_3_Collected", 0), 0);
}

TEST_F(DailyTest, ACalendarClosedBeforeItsTileCollectsPaysNothingAndIsDueAgain) {
    PlayedBattles(1);
    Boot();
    DailyRewardPopup* calendar = WaitForPopup<DailyRewardPopup>(1);
    ASSERT_NE(calendar, nullptr);
    const int64_t coins = Data()->coin->Quantity();
    // At 0.9 s the tile has not paid yet. The 2 s run after closing goes well past the payment
    // time, so a payment that outlived the popup would show up in the coins.
    RunSeconds(0.9);
    calendar->Close();
    RunSeconds(2);
    EXPECT_EQ(Data()->coin->Quantity(), coins);
    // The missing key means the day was not used up, which is why the notice dot is still on the
    // button.
    EXPECT_FALSE(KeyValueStore::HasKey("Daily_Reward_Daily_Login_Last_Time_Can_Collect_Reward"));
    EXPECT_NE(Input::FindUIObject("DailyRewardButton_Daily_Login/Notice"), nullptr);
}
}  // namespace

namespace {
// A new player's first days, by buttons: the calendar after the first battle, the missions
// after the second, and the reminders planned when the window loses focus.
class DailyFlowTest : public FlowTest {
protected:
    // Borrowed pointer: ownership moves to LocalNotifications at Install(), so it must not be used
    // once TearDown() has installed nullptr.
    RecordingNotifications* recorder = nullptr;
    void SetUp() override {
        FlowTest::SetUp();
        closeLoginCalendars = false;
        DeviceClock::PinLocal(DateTime(2026, 6, 1, 10, 0, 0));
        auto r = std::make_unique<RecordingNotifications>();
        recorder = r.get();
        LocalNotifications::Install(std::move(r));
    }
    void TearDown() override {
        // The game is torn down while the recorder is still installed, so a reminder planned
        // during the shutdown still goes to the recorder.
        FlowTest::TearDown();
        LocalNotifications::Install(nullptr);
    }
    void PlayAndCollect() {
        // The current screen is remembered before the battle because WaitForReload() needs the old
        // one to tell that it was replaced. Either result of the battle will do, as both popups
        // lead to the same collect button. A failed ASSERT leaves only this helper, and the
        // calling test goes on.
        BattleState* before = Screen();
        ASSERT_TRUE(Click("StartButton"));
        if (PlayUntilTheEnd() == BattleStatus::Win)
            ASSERT_NE(WaitForPopup<WinPopup>(), nullptr);
        else
            ASSERT_NE(WaitForPopup<LosePopup>(), nullptr);
        ASSERT_TRUE(Click("CollectButton"));
        ASSERT_TRUE(WaitForReload(before));
    }
};

TEST_F(DailyFlowTest, ANewPlayerGetsDayOneThenMissionsAndLeavingPlansTheReminders) {
    Boot();
    EXPECT_EQ(FindObjectOfType<DailyRewardPopup>(), nullptr) << "nothing before a battle";
    PlayAndCollect();
    ASSERT_NE(WaitForPopup<DailyRewardPopup>(5), nullptr);
    const int64_t coins = Data()->coin->Quantity();
    RunSeconds(2);
    EXPECT_EQ(Data()->coin->Quantity(), coins + 100) << "day 1 pays by itself";
    ASSERT_TRUE(Click("CloseButton"));
    RunSeconds(1);
    EXPECT_EQ(Input::FindUIObject("DailyMissionWidget"), nullptr) << "missions from battle 3";

    PlayAndCollect();
    EXPECT_EQ(Data()->NumberOfTimePlayBattle(), 2);
    RunSeconds(3);
    CloseLoginCalendars();
    ASSERT_NE(Input::FindUIObject("DailyMissionWidget"), nullptr);
    DailyMissionController* missions = DailyMissionController::Instance();
    DailyMission* current = missions->currentDailyMission;
    ASSERT_NE(current, nullptr);
    // The mission of the day is not fixed, so its reward item and target are read from it. The
    // item's quantity is taken before the click, since collecting pays at once.
    Item* reward = current->reward.item;
    const int64_t before = reward->Quantity();
    missions->ChangeProgressValue(current->id, current->ProgressRequired());
    ASSERT_TRUE(Click("DailyMissionCollectButton"));
    EXPECT_EQ(reward->Quantity(), before + current->reward.CalculatedAmount());

    // Pausing stands for the window losing focus. The matching resume comes after the check so
    // that the test does not end with the game paused.
    Engine::SendAppPause(true);
    Frames(1);
    EXPECT_FALSE(recorder->Scheduled().empty()) << "the window lost focus: reminders planned";
    Engine::SendAppPause(false);
}
}  // namespace
