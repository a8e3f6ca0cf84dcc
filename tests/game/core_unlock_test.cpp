// Unlock conditions: each kind's rule and its notification text.
#include "core/ui/UIController.h"
#include "core/unlock/UnlockCondition.h"
#include "support/GameTest.h"

namespace {
// Checks the unlock conditions against saved progress and the current time. A test writes progress
// with Progress or makes stored times with At, hands the limits to LoadRemoteConfig, then asks for
// the lock state or the notification text. Conditions look at the store when asked, so one object
// can be asked again after progress changes. The id has to be set before anything is recorded,
// because the stored keys begin with it.
class UnlockTest : public GameTest {
protected:
    static void Progress(int timeline, int age, int battles) {
        KeyValueStore::SetInt("Current_Timeline", timeline);
        KeyValueStore::SetInt("Current_Age", age);
        KeyValueStore::SetInt("Number_Of_Time_Play_Battle", battles);
    }
    // Negative hours lie in the past and fractions count: -0.5 is thirty minutes ago. The same
    // stored form serves for window limits and for the activation record.
    static std::string At(double hoursFromNow) {
        return DateTime::Now().AddHours(hoursFromNow).ToStored();
    }
    static std::string Param(const LocalizedTextInfor& t, const std::string& name) {
        for (auto& p : t.localizedParameterValues)
            if (p.Name == name) return p.Value;
        // A visible marker, so that a missing parameter is not mistaken for an empty one.
        return "<none>";
    }
    // The three texts differ, so localizedString tells which one was chosen.
    PlayProgressUnlockCondition Progressive(int t, int a, int p) {
        PlayProgressUnlockCondition c;
        c.id = "Feature";
        c.timelineAndAgeNotificationLocalizedString = "Unlock/TimelineAge";
        c.battlePlayCountNotificationLocalizedString = "Unlock/Battles";
        c.generalNotificationLocalizedString = "Unlock/General";
        c.LoadRemoteConfig(t, a, p);
        return c;
    }
};

TEST_F(UnlockTest, PlayProgressOpensAtTheAgeOrAnyLaterTimeline) {
    auto c = Progressive(0, 2, 0);
    struct Case {
        int timeline, age;
        bool open;
    };
    // Timeline outranks age: 1/0 is open although age 0 is below the required 2.
    for (Case k : {Case{0, 1, false}, Case{0, 2, true}, Case{1, 0, true}}) {
        Progress(k.timeline, k.age, 0);
        EXPECT_EQ(c.Unlocked(), k.open) << k.timeline << "/" << k.age;
    }
    Progress(0, 0, 0);
    auto text = c.NotificationLocalizedTextInfor();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->localizedString, "Unlock/TimelineAge");
    // Progress counts from 0 and the text from 1, so the required timeline 0 and age 2 are shown
    // as 1 and 3.
    EXPECT_EQ(Param(*text, "x"), "1");
    EXPECT_EQ(Param(*text, "y"), "3");
}

TEST_F(UnlockTest, TheBattlesLeftShowInTheText) {
    Progress(0, 0, 3);
    // Timeline and battles are both short here, which selects the general text; 5 battles needed
    // less 3 played leaves 2.
    auto general = Progressive(1, 0, 5).NotificationLocalizedTextInfor();
    ASSERT_TRUE(general);
    EXPECT_EQ(general->localizedString, "Unlock/General");
    EXPECT_EQ(Param(*general, "z"), "2");
    // With the timeline and age already met, the battle text is chosen, and the same 2 is passed
    // as "x" instead of "z".
    auto battles = Progressive(0, 0, 5);
    auto text = battles.NotificationLocalizedTextInfor();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->localizedString, "Unlock/Battles");
    EXPECT_EQ(Param(*text, "x"), "2");
    EXPECT_FALSE(battles.Unlocked());
    Progress(0, 0, 5);
    EXPECT_TRUE(battles.Unlocked());
    EXPECT_FALSE(Progressive(0, 0, 0).NotificationLocalizedTextInfor());
    // Age 1 is still ahead of the saved age 0, yet a battle count of -1 yields no text.
    EXPECT_FALSE(Progressive(0, 1, -1).NotificationLocalizedTextInfor());
}

TEST_F(UnlockTest, AnEventIsOpenFromItsStartUntilItsEndExactly) {
    Progress(0, 0, 0);
    EventUnlockCondition e;
    e.id = "Event";
    // Start and end in hours from now: not begun, running, over.
    const double offsets[][2] = {{1, 2}, {-1, 1}, {-2, -1}};
    const bool open[] = {false, true, false};
    for (int i = 0; i < 3; ++i) {
        e.LoadRemoteConfig(true, 0, 0, 0, At(offsets[i][0]), At(offsets[i][1]));
        EXPECT_EQ(e.Unlocked(), open[i]) << i;
    }
    e.LoadRemoteConfig(false, 0, 0, 0, At(-1), At(1));
    EXPECT_FALSE(e.Unlocked()) << "inactive";
    e.LoadRemoteConfig(true, 0, 0, 0, "", At(1));
    EXPECT_FALSE(e.Unlocked()) << "a start that does not parse locks it";
    e.LoadRemoteConfig(true, 0, 0, 0, At(-1), "soon");
    EXPECT_FALSE(e.Unlocked());
}

TEST_F(UnlockTest, AMilestoneActivatesOncePerWindowForItsDuration) {
    Progress(0, 0, 0);
    MilestoneEventUnlockCondition m;
    m.id = "Milestone";
    // The window lasts another 24 hours, while an activation lasts 3600 seconds from the moment it
    // is made.
    m.LoadRemoteConfig(true, 0, 0, 0, At(-5), At(24), 3600);
    EXPECT_TRUE(m.Unlocked()) << "qualifies and has not been activated in this window";
    m.TryActivateEvent();
    EXPECT_TRUE(m.IsActive());
    double left = m.GetRemainingActivationTime().TotalSeconds();
    EXPECT_GT(left, 3590);
    EXPECT_LE(left, 3600);

    // Thirty minutes into the activation.
    KeyValueStore::SetString("Milestone_Event_Activation_Start_Time", At(-0.5));
    EXPECT_NEAR(m.GetRemainingActivationTime().TotalSeconds(), 1800, 5);
    // Ran out: locked even though the window lasts, and activating again does nothing.
    KeyValueStore::SetString("Milestone_Event_Activation_Start_Time", At(-1.01));
    // 1.01 hours are 3636 seconds, just past the 3600 allowed.
    EXPECT_FALSE(m.IsActive());
    EXPECT_FALSE(m.Unlocked());
    m.TryActivateEvent();
    EXPECT_FALSE(m.IsActive());
    // The time left stops at zero and does not go to -36.
    EXPECT_EQ(m.GetRemainingActivationTime().TotalSeconds(), 0);
    // A new window with another end opens it again.
    m.LoadRemoteConfig(true, 0, 0, 0, At(-5), At(48), 3600);
    EXPECT_TRUE(m.Unlocked());
    m.TryActivateEvent();
    EXPECT_TRUE(m.IsActive());
    // The switch outranks an activation that is still running.
    m.active = false;
    EXPECT_FALSE(m.Unlocked()) << "switched off during an activation";
}

TEST_F(UnlockTest, FixedKindsAndTheirNotifications) {
    ComingSoonUnlockCondition soon;
    soon.notificationLocalizedString = "Unlock/ComingSoon";
    FreeUnlockCondition free;
    MasteryUnlockCondition mastery;
    mastery.id = "Mastery_Feature";
    UnlockCondition base;
    base.unlocked = true;
    EXPECT_FALSE(soon.Unlocked());
    EXPECT_TRUE(free.Unlocked());
    EXPECT_TRUE(base.Unlocked());
    EXPECT_FALSE(mastery.Unlocked());
    mastery.SetUnlockedByMastery(true);
    EXPECT_TRUE(mastery.Unlocked());
    EXPECT_EQ(KeyValueStore::GetString("Mastery_Feature_Unlocked_By_Mastery"), "True");

    UIController* ui = UIController::Instance();
    // The controller is shared, so the count is compared with its earlier value and not with zero.
    int before = ui->NotificationCount();
    base.ShowNotification();
    EXPECT_EQ(ui->NotificationCount(), before);
    soon.ShowNotification();
    EXPECT_EQ(ui->NotificationCount(), before + 1);
    EXPECT_EQ(ui->LastNotification().localizedString, "Unlock/ComingSoon");

    EXPECT_FALSE(soon.UnlockPanelShowed());
    soon.id = "Soon";
    soon.SetUnlockPanelShowed(true);
    EXPECT_EQ(KeyValueStore::GetString("Soon_Unlock_Condition_Panel_Showed"), "True");
}
}  // namespace
