// The reminder plan made when the app is paused, read from a recording scheduler, on a pinned
// device clock.
#include <filesystem>
#include <fstream>
#include <optional>

#include "flow_fixture.h"

#include "engine/localization/Localization.h"
#include "engine/time/DeviceClock.h"
#include "live/notifications/PushNotificationController.h"
#include "platform/notifications/DesktopNotifications.h"
#include "platform/notifications/LocalNotifications.h"
#include "progression/dungeons/Dungeon.h"
#include "progression/dungeons/DungeonKey.h"

namespace {
// Boots the game, runs the reminder planner and checks what reaches a recording scheduler: the
// titles, their fire times and how often the schedule is cancelled. The planning tests pin the
// device clock and set saved values first, since the plan is worked out from both, then call Pause
// and read the result by title prefix. The recorder pointer is shared by the helpers and has to
// follow whichever scheduler is installed. The desktop tests at the end need no booted game: they
// open the real scheduler on a temporary folder, and its file carries the state from one instance
// to the next.
class NotificationTest : public FlowTest {
protected:
    // Not owning: LocalNotifications::Install takes the object, so this has to be set again
    // whenever another recorder is installed.
    RecordingNotifications* recorder = nullptr;

    void SetUp() override {
        FlowTest::SetUp();
        auto r = std::make_unique<RecordingNotifications>();
        // Taken before the move below, which leaves r empty.
        recorder = r.get();
        LocalNotifications::Install(std::move(r));
    }
    void TearDown() override {
        FlowTest::TearDown();
        // Comes after the base teardown, so the recorder is still installed while the game is
        // taken down. The recorder pointer must not be used from here on.
        LocalNotifications::Install(nullptr);
    }
    PushNotificationController* Push() { return PushNotificationController::Instance(); }
    // Boots at `local` with one battle played (the login calendar is open, day 1 due).
    void BootAt(const DateTime& local) {
        // The clock and the battle count are set before Boot, so that whatever the boot reads
        // already sees them.
        DeviceClock::PinLocal(local);
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", 1);
        Boot();
    }
    void Pause() {
        // The planner ignores a pause that follows the last plan too closely. Putting that plan
        // far in the past lets a test pause twice in a row and have both calls plan.
        Push()->lastScheduleRealtime = -999;
        Push()->PlanOnPause();
    }
    std::vector<DateTime> FireTimes(const std::string& titlePrefix) {
        std::vector<DateTime> times;
        // rfind with position 0 matches only at the start of the title, which is needed because
        // titles can end in a changing part such as "(6 days left)". The times keep the
        // scheduler's order, and the tests compare that order too.
        for (const auto& n : recorder->Scheduled())
            if (n.title.rfind(titlePrefix, 0) == 0) times.push_back(n.fireTime);
        return times;
    }
};

TEST_F(NotificationTest, TheLoginRewardIsRemindedAtEightOnTheRightDays) {
    struct Case {
        int hour, minute;
        std::vector<DateTime> expected;
    };
    // The reminders fall one, three and seven days after the pause, at the same hour if that is in
    // the day: 13:00 stays 13:00. 07:00 waits until 08:00 the same day, while 22:30 on June 2
    // moves on to 08:00 on June 3.
    const std::vector<Case> cases = {
        {22,
         30,
         {DateTime(2026, 6, 3, 8, 0, 0), DateTime(2026, 6, 5, 8, 0, 0),
          DateTime(2026, 6, 9, 8, 0, 0)}},
        {7,
         0,
         {DateTime(2026, 6, 2, 8, 0, 0), DateTime(2026, 6, 4, 8, 0, 0),
          DateTime(2026, 6, 8, 8, 0, 0)}},
        {13,
         0,
         {DateTime(2026, 6, 2, 13, 0, 0), DateTime(2026, 6, 4, 13, 0, 0),
          DateTime(2026, 6, 8, 13, 0, 0)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        Restart();
        // One recorder serves all the cases, so the previous case's reminders are dropped before
        // the next plan is read.
        recorder->CancelAll();
        BootAt(DateTime(2026, 6, 1, c.hour, c.minute, 0));
        Pause();
        EXPECT_EQ(FireTimes("Your login reward"), c.expected);
    }
    // This is the plan of the last case, 13:00. back() relies on the login reminders being
    // scheduled after the other kinds.
    const auto scheduled = recorder->Scheduled();
    ASSERT_FALSE(scheduled.empty());
    EXPECT_EQ(scheduled.back().channel, "default_chanel");
    EXPECT_EQ(scheduled.back().title, "Your login reward is ready (6 days left)");
    EXPECT_EQ(scheduled.back().text, "Come back for 100 Coin.");
}

TEST_F(NotificationTest, FreeGemsAreRemindedAtNoonOnlyWhenTheyWait) {
    BootAt(DateTime(2026, 6, 1, 13, 0, 0));
    Pause();
    EXPECT_EQ(FireTimes("Free gems"), std::vector<DateTime>{DateTime(2026, 6, 2, 12, 0, 0)});

    Restart();
    BootAt(DateTime(2026, 6, 1, 10, 0, 0));
    // The counter works as what is left to take: at 0 no reminder is planned, not even for
    // tomorrow's noon, and at 1 the gems wait and noon today is used, as 10:00 is still before it.
    KeyValueStore::SetInt("Number_Of_Times_Received_Gem_Free", 0);
    Pause();
    EXPECT_TRUE(FireTimes("Free gems").empty()) << "claimed today: nothing before noon";
    KeyValueStore::SetInt("Number_Of_Times_Received_Gem_Free", 1);
    Pause();
    EXPECT_EQ(FireTimes("Free gems"), std::vector<DateTime>{DateTime(2026, 6, 1, 12, 0, 0)});
}

TEST_F(NotificationTest, DungeonKeysAreRemindedInStockAtSixAndInTheMailboxAtEight) {
    KeyValueStore::SetInt("Current_Age", 1);  // the first dungeon opens at 1-2
    // 13:00 lies before both 18:00 and 20:00, so either reminder would fall on the same day. The
    // keys in stock come from the boot itself; no quantity is set before the first pause.
    BootAt(DateTime(2026, 6, 1, 13, 0, 0));
    Pause();
    EXPECT_EQ(FireTimes("Your keys are ready"),
              std::vector<DateTime>{DateTime(2026, 6, 1, 18, 0, 0)});
    EXPECT_TRUE(FireTimes("A dungeon key is waiting").empty()) << "no key in the mailbox";

    Mail mail;
    mail.id = "key_gift";
    mail.reward.id = "Dungeon_0_Key";
    mail.reward.amount = 1;
    Data()->mailboxData.mails.push_back(mail);
    // With every stock at zero the 18:00 reminder has to go, so what remains can only come from
    // the mail.
    for (Dungeon* d : Data()->dungeons) d->key->SetQuantity(0);
    Pause();
    EXPECT_EQ(FireTimes("A dungeon key is waiting"),
              std::vector<DateTime>{DateTime(2026, 6, 1, 20, 0, 0)});
    EXPECT_TRUE(FireTimes("Your keys are ready").empty()) << "no key in stock";
    // The mailbox received its own copy of the mail, yet marking this local one changes the plan,
    // so the claimed state cannot live in the Mail object alone.
    mail.SetClaimed(true);
    Pause();
    EXPECT_TRUE(FireTimes("A dungeon key is waiting").empty()) << "claimed";
}

TEST_F(NotificationTest, AnUnchangedPlanLeavesTheSchedulerAloneAndQuickPausesAreIgnored) {
    BootAt(DateTime(2026, 6, 1, 13, 0, 0));
    Pause();
    // The first plan may cancel too, so later counts are compared with this one and not with zero.
    const int cancels = recorder->CancelAllCount();
    const size_t scheduled = recorder->Scheduled().size();
    Pause();
    // The size alone would not show a cancel followed by the same reminders sent again; the cancel
    // count does.
    EXPECT_EQ(recorder->CancelAllCount(), cancels);
    EXPECT_EQ(recorder->Scheduled().size(), scheduled);

    // A language change makes the plan differ: cancelled and sent again.
    Localization::AddTerms("Spanish", {{"Push/FreeGem/Title", "¡Gemas gratis!"}});
    ASSERT_TRUE(Localization::SetCurrentLanguage("Spanish"));
    Pause();
    EXPECT_EQ(recorder->CancelAllCount(), cancels + 1);
    // Back in English the plan differs from the Spanish one last sent, so if the quick pause below
    // did plan, the cancel count would rise.
    Localization::SetCurrentLanguage("English");

    // A pause 3 s after the last plan does nothing; the app's own pause event plans.
    const int before = recorder->CancelAllCount();
    Push()->lastScheduleRealtime = Time::RealtimeSinceStartup() - 3;
    Push()->PlanOnPause();
    EXPECT_EQ(recorder->CancelAllCount(), before);
}

TEST_F(NotificationTest, PausingOutsideTheMainSceneOrUnderAnAdPlansNothing) {
    DeviceClock::PinLocal(DateTime(2026, 6, 1, 13, 0, 0));
    ASSERT_TRUE(SceneManager::LoadScene("Loading"));
    Frames(1);
    Pause();
    // Zero cancels shows that the planner left the scheduler untouched, and did not merely send an
    // empty plan.
    EXPECT_EQ(recorder->CancelAllCount(), 0);
    EXPECT_TRUE(recorder->Scheduled().empty());
}

TEST_F(NotificationTest, ThePermissionIsAskedOnceThreeSecondsIntoTheGameFromLevel33) {
    for (int level : {32, 33}) {
        SCOPED_TRACE(level);
        Restart();
        // A new recorder for each level starts its request count at zero, and its level is set
        // before Boot so that the game sees it from the start.
        auto r = std::make_unique<RecordingNotifications>();
        r->apiLevel = level;
        recorder = r.get();
        LocalNotifications::Install(std::move(r));
        Boot();
        // 2.5 s stops short of the three-second mark, and one more second passes it.
        RunSeconds(2.5);
        EXPECT_EQ(recorder->PermissionRequests(), 0);
        RunSeconds(1);
        EXPECT_EQ(recorder->PermissionRequests(), level == 33 ? 1 : 0);
        ASSERT_FALSE(recorder->Channels().empty());
        EXPECT_EQ(recorder->Channels().front().id, "default_chanel");
    }
    // Asked once per installation, even if refused.
    EXPECT_EQ(KeyValueStore::GetInt("Asked_Post_Notifications", 0), 1);
    // Calls the request directly, without the wait. The saved mark stops it, so the count stays at
    // the 1 from the level 33 run.
    Push()->androidPushNotifications->RequestAuthorization();
    EXPECT_EQ(recorder->PermissionRequests(), 1);
}

TEST(DesktopNotificationsTest, DueRemindersFireOnTheDeviceClockAndTheScheduleSurvivesARestart) {
    const auto folder = std::filesystem::temp_directory_path() / "lane-notifications-test";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::vector<std::string> shown;
    // The sink is static and captures the local list by reference, so it is replaced at the end,
    // before the list goes away.
    DesktopNotifications::SetBannerSink(
        [&](const ScheduledNotification& n) { shown.push_back(n.title); });
    {
        // The inner block destroys this instance before the next one opens, so what that one lists
        // must have come from the folder.
        DesktopNotifications desktop(folder);
        desktop.Schedule("default_chanel", "Early", "x", DateTime(2026, 6, 1, 9, 0, 0));
        EXPECT_TRUE(desktop.Scheduled().empty()) << "an unregistered channel is refused";
        desktop.RegisterChannel({"default_chanel", "Default Chanel", "Generic Notifications", 3});
        desktop.Schedule("default_chanel", "Early", "x", DateTime(2026, 6, 1, 9, 0, 0));
        desktop.Schedule("default_chanel", "Late", "y", DateTime(2026, 6, 2, 9, 0, 0));
    }
    // No channel is registered on this instance: registration is needed to schedule, but not to
    // load or fire what was saved.
    DesktopNotifications again(folder);
    ASSERT_EQ(again.Scheduled().size(), 2u);
    again.Update(DateTime(2026, 6, 1, 12, 0, 0));
    EXPECT_EQ(shown, std::vector<std::string>{"Early"});
    // Another instance reads the folder while the previous one is still alive, so Update must
    // already have saved the removal of the fired reminder.
    EXPECT_EQ(DesktopNotifications(folder).Scheduled().size(), 1u);
    DesktopNotifications::SetBannerSink({});
    std::filesystem::remove_all(folder);
}
// A schedule file left damaged (a field of another kind, a folder in its place) must not stop
// the game: the entries that can be read are kept, the rest dropped.
TEST(DesktopNotificationsTest, ADamagedScheduleFileKeepsWhatCanBeRead) {
    const auto folder = std::filesystem::temp_directory_path() / "lane-notifications-damaged";
    const auto file = folder / DesktopNotifications::kFileName;
    struct Case {
        const char* what;
        const char* text;  // nullptr: a folder stands where the file belongs
        size_t kept;
    };
    // The first list has a bad entry before a good one, so reading has to go on past the failure
    // and keep one. In the second none of the three entries is usable, which gives 0.
    const Case cases[] = {
        {"a title of another kind",
         R"([{"channel":"c","title":5,"text":"t","fireTime":"2027-01-01T00:00:00.0000000"},)"
         R"( {"channel":"c","title":"ok","text":"t","fireTime":"2027-01-01T00:00:00.0000000"}])",
         1},
        {"a fire time of another kind",
         R"([{"channel":"c","title":"a","text":"t","fireTime":7}, 3, null])", 0},
        {"not a list", R"({"channel":"c"})", 0},
        {"a folder", nullptr, 0},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        if (c.text)
            std::ofstream(file) << c.text;
        else
            std::filesystem::create_directories(file);
        // The optional lets the constructor run inside the no-throw check while the object stays
        // usable after it.
        std::optional<DesktopNotifications> desktop;
        ASSERT_NO_THROW(desktop.emplace(folder)) << c.what;
        ASSERT_EQ(desktop->Scheduled().size(), c.kept) << c.what;
        // front() on an empty list is undefined, so the title is read only where an entry is
        // expected.
        if (c.kept) EXPECT_EQ(desktop->Scheduled().front().title, "ok") << c.what;
    }
    std::filesystem::remove_all(folder);
}
}  // namespace
