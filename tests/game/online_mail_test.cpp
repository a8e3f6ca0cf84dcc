// The mailbox without a network: which mails show, the daily return of a dateless mail, the
// bulk buttons, a reward naming no item, the menu's badge, and the free claim pressed by name.
#include "core/popups/PopupController.h"
#include "engine/time/DeviceClock.h"
#include "flow_fixture.h"
#include "online/mail/MailBoxPopup.h"
#include "online/mail/MailItem.h"
#include "online/mail/MailRules.h"
#include "online/menu/MenuPopup.h"
#include "online/menu/NewVersionNoticeItem.h"
#include "online/menu/NewVersionPopup.h"

namespace {

// Builds a mail for the tests. Leaving out start and end gives a dateless mail, and leaving out
// giftCode gives one that is not locked. The way is "Normal" for a free claim, "Ads" for a claim
// through an ad and "Null" for a notice with nothing to claim.
Mail MakeMail(const std::string& id, const std::string& way, const std::string& item, int amount,
              const std::string& start = "", const std::string& end = "",
              const std::string& giftCode = "") {
    Mail mail;
    mail.id = id;
    mail.wayToReceiveReward = way;
    mail.reward.id = item;
    mail.reward.amount = amount;
    mail.timeStart = start;
    mail.timeEnd = end;
    mail.giftCode = giftCode;
    mail.content = "mail " + id;
    return mail;
}

// Fixture that fixes the device clock at noon on 1 June 2026, the moment the mail windows below
// are measured against, and keeps the log text so that a test can count how often a line was
// written.
class MailTest : public FlowTest {
protected:
    void SetUp() override {
        FlowTest::SetUp();
        DeviceClock::PinLocal(DateTime(2026, 6, 1, 12, 0, 0));
        // Every line goes into logged, but only errors go into errors, and those that mention
        // either of the two texts below are left out. Tests that require errors to be empty
        // therefore tolerate these two.
        Log::SetSink([this](LogLevel level, std::string_view line) {
            logged += std::string(line) + "\n";
            if (level == LogLevel::Error && line.find("Tovra") == std::string_view::npos &&
                line.find("Firebase dependencies") == std::string_view::npos)
                errors.emplace_back(line);
        });
    }
    void TearDown() override {
        // The pinned clock is shared static state; without the release the next test would inherit
        // this date.
        DeviceClock::Release();
        FlowTest::TearDown();
    }
    // Replaces the whole list, so references to earlier mails are dead afterwards. The tests call
    // it after Boot and before opening the mailbox.
    void UseMails(std::vector<Mail> mails) { Data()->mailboxData.mails = std::move(mails); }
    PopupController* Popups() { return PopupController::Instance(); }
    MailBoxPopup* OpenMailBox() {
        auto* box = Popups()->ShowPopup(Popups()->mailBoxPopup);
        RunSeconds(0.7);
        return box;
    }
    // Ids in the order of the rows, with empty references skipped, so one comparison checks both
    // which mails show and their order.
    std::vector<std::string> Rows(MailBoxPopup* box) {
        std::vector<std::string> ids;
        for (const Ref<MailItem>& r : box->mailItems)
            if (MailItem* row = r.Get()) ids.push_back(row->mail.id);
        return ids;
    }
    // Moves on by one character after each hit, so overlapping hits count too: "aa" is found twice
    // in "aaa".
    size_t Count(const std::string& text) const {
        size_t n = 0;
        for (size_t at = logged.find(text); at != std::string::npos; at = logged.find(text, at + 1))
            ++n;
        return n;
    }
    std::string logged;
};

TEST_F(MailTest, TheMailboxShowsTheMailsOfTheirWindowThatAreNeitherDeletedNorLocked) {
    Boot();
    Mail deleted =
        MakeMail("deleted", "Normal", "Coin", 5, "2025-01-01T00:00:00", "2035-01-01T00:00:00");
    // Marked before the list below takes its copy of the mail.
    deleted.SetDeleted(true);
    // One mail for each rule, at a clock of 12:00:00. "expired" ended one second ago and "later"
    // starts in one second, so both are hidden; "window" starts at this very second and shows, so
    // the start itself belongs to the window.
    UseMails(
        {MakeMail("plain", "Normal", "Coin", 5), deleted,
         MakeMail("locked", "Normal", "Coin", 5, "2025-01-01T00:00:00", "2035-01-01T00:00:00",
                  "gc_locked"),
         MakeMail("expired", "Normal", "Coin", 5, "2025-01-01T00:00:00", "2026-06-01T11:59:59"),
         MakeMail("later", "Normal", "Coin", 5, "2026-06-01T12:00:01", "2035-01-01T00:00:00"),
         MakeMail("bad_dates", "Normal", "Coin", 5, "soon", "never"),
         MakeMail("window", "Ads", "Gem", 5, "2026-06-01T12:00:00", "2026-06-02T00:00:00")});
    MailBoxPopup* box = OpenMailBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(Rows(box), (std::vector<std::string>{"plain", "bad_dates", "window"}))
        << "unreadable dates do not hide a mail; a gift-code mail waits for its code";
    EXPECT_FALSE(box->noMailsText->ActiveSelf());
    MailItem* window = box->mailItems.back().Get();
    EXPECT_TRUE(window->timeText->GetGameObject()->ActiveSelf());
    // From noon to midnight is 12 * 3600 = 43200 seconds, and the first tick has already taken one
    // off, which leaves 43199.
    EXPECT_EQ(window->time, 12 * 3600 - 1) << "counted down once at once";
    // A dateless mail has no end to count down to, so its time text stays hidden.
    EXPECT_FALSE(box->mailItems.front()->timeText->GetGameObject()->ActiveSelf());
}

TEST_F(MailTest, ARowWhoseCountdownEndsGoesAndTheListIsRebuilt) {
    Boot();
    UseMails({MakeMail("soon", "Normal", "Coin", 5, "2026-06-01T00:00:00", "2026-06-01T12:00:03"),
              MakeMail("plain", "Normal", "Coin", 5)});
    MailBoxPopup* box = OpenMailBox();
    ASSERT_EQ(Rows(box).size(), 2u);
    // The pinned clock and the game's frames are moved by separate calls. The clock goes to
    // 12:00:04, past the end at 12:00:03, and the four seconds of frames let the row's countdown
    // run out.
    DeviceClock::Advance(4);
    RunSeconds(4);
    EXPECT_EQ(Rows(box), std::vector<std::string>{"plain"});
}

TEST_F(MailTest, ClaimAllTakesTheFreeMailsOnlyAndADatelessMailComesBackAtMidnight) {
    Boot();
    // The order matters, because the checks below address the mails by index: 0 is the dateless
    // one, 1 the ad mail and 2 the dated one.
    UseMails(
        {MakeMail("free_coins", "Normal", "Coin", 50), MakeMail("ad_gems", "Ads", "Gem", 10),
         MakeMail("free_gems", "Normal", "Gem", 3, "2025-01-01T00:00:00", "2035-01-01T00:00:00")});
    const int64_t coins = Data()->coin->Quantity();
    const int64_t gems = Data()->gem->Quantity();
    MailBoxPopup* box = OpenMailBox();
    EXPECT_TRUE(box->claimAllButton->button->interactable);
    EXPECT_FALSE(box->deleteAllButton->button->interactable) << "nothing claimed yet";
    ASSERT_TRUE(Click("ClaimAllButton"));
    EXPECT_EQ(Data()->coin->Quantity(), coins + 50);
    EXPECT_EQ(Data()->gem->Quantity(), gems + 3) << "the ad mail is left";
    EXPECT_FALSE(Data()->mailboxData.mails[1].Claimed());
    EXPECT_FALSE(box->claimAllButton->button->interactable);
    EXPECT_TRUE(box->deleteAllButton->button->interactable);
    EXPECT_EQ(MailRules::ClaimableCount(), 1) << "the ad mail";
    ASSERT_TRUE(Click("DeleteAllButton"));
    // Deleting takes only the claimed mails, so the unclaimed ad mail keeps its row.
    EXPECT_EQ(Rows(box), std::vector<std::string>{"ad_gems"});

    // One second before midnight and then midnight itself. The mail was claimed at noon, so it
    // returns after twelve hours: the change of date counts, not a full day gone by.
    DeviceClock::PinLocal(DateTime(2026, 6, 1, 23, 59, 59));
    EXPECT_TRUE(Data()->mailboxData.mails[0].Deleted()) << "still today";
    DeviceClock::PinLocal(DateTime(2026, 6, 2, 0, 0, 0));
    // No frame runs between moving the clock and this check, so the answer follows from the date
    // at the moment of asking.
    EXPECT_FALSE(Data()->mailboxData.mails[0].Deleted()) << "back the next day";
    EXPECT_FALSE(Data()->mailboxData.mails[0].Claimed());
    EXPECT_TRUE(Data()->mailboxData.mails[2].Deleted()) << "a dated mail stays gone";
}

TEST_F(MailTest, ARewardNamingNoItemGivesNothingToClaimAndIsLoggedOnce) {
    Boot();
    // Two ways to name no item, a misspelt id and an empty one, with one mail for each kind of
    // claim button.
    UseMails({MakeMail("typo", "Normal", "Coins", 50), MakeMail("typo_ad", "Ads", "", 5)});
    EXPECT_EQ(MailRules::ClaimableCount(), 0) << "no badge for what cannot be claimed";
    const int64_t coins = Data()->coin->Quantity();
    MailBoxPopup* box = OpenMailBox();
    ASSERT_EQ(Rows(box).size(), 2u);
    MailItem* row = box->mailItems[0].Get();
    EXPECT_FALSE(row->freeClaimButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(box->mailItems[1]->adsClaimButton->GetGameObject()->ActiveSelf());
    EXPECT_FALSE(box->claimAllButton->button->interactable);
    // The button is hidden, so the handlers are called directly: they too must refuse a reward
    // without an item, alone and in bulk.
    row->OnClaimFreeReward();
    box->ClaimAllMails();
    EXPECT_EQ(Data()->coin->Quantity(), coins);
    EXPECT_FALSE(row->mail.Claimed());
    // Two more rebuilds after the one at opening. The line must still have been logged once in
    // total, not once for each build.
    box->InitMails();
    box->InitMails();
    EXPECT_EQ(Count("mail typo: its reward names no item"), 1u);
}

TEST_F(MailTest, ANoticeIsNewOnceThenReadAndCanBeDeleted) {
    Boot();
    UseMails({MakeMail("notice", "Null", "", 0, "2025-01-01T00:00:00", "2035-01-01T00:00:00")});
    // A notice has no reward, yet it counts here until it has been read.
    EXPECT_EQ(MailRules::ClaimableCount(), 1) << "an unread notice is a notice";
    MailBoxPopup* box = OpenMailBox();
    MailItem* row = box->mailItems[0].Get();
    // Opening the mailbox marks the notice as read, so the count below is already 0, while the row
    // on show keeps its "new" mark until the next rebuild.
    EXPECT_TRUE(row->newMailText->ActiveSelf());
    EXPECT_FALSE(row->claimedImage->ActiveSelf());
    EXPECT_EQ(MailRules::ClaimableCount(), 0);
    box->InitMails();
    EXPECT_FALSE(box->mailItems[0]->newMailText->ActiveSelf());
    // A read notice can be deleted without any claim.
    ASSERT_TRUE(Click("DeleteAllButton"));
    EXPECT_TRUE(Rows(box).empty());
    EXPECT_TRUE(box->noMailsText->ActiveSelf());
}

// The dot goes only when no mail waits, the player has rated and every news entry was seen.
TEST_F(MailTest, TheMenuBadgeNeedsNoMailNoRatingAndNoUnseenNews) {
    Boot();
    // Both popups are taken from the controller's fields and questioned without being opened.
    const MenuPopup* menu = Popups()->menuPopup.Get();
    const NewVersionPopup* news = Popups()->newVersionPopup.Get();
    auto setNews = [&](bool seen) {
        for (const Ref<NewVersionNoticeItem>& item : news->newVersionNoticeItems)
            item->SetViewed(seen);
    };
    // The first row is the quiet state. Each of the others breaks one condition alone, so each is
    // shown to be enough to light the dot.
    struct Case {
        bool mail, rated, newsSeen, notice;
    } cases[] = {
        {false, true, true, false},
        {true, true, true, true},
        {false, false, true, true},
        {false, true, false, true},
    };
    // With no entries at all, the unseen-news row could not be set up.
    ASSERT_FALSE(news->newVersionNoticeItems.empty());
    for (const Case& c : cases) {
        UseMails(c.mail ? std::vector<Mail>{MakeMail("m", "Normal", "Coin", 1)}
                        : std::vector<Mail>{});
        KeyValueStore::SetInt("FirstTimeRate", c.rated ? 1 : 0);
        setNews(c.newsSeen);
        // The flags print as three digits in the order mail, rated, seen: a failure in the second
        // row reads 111, in the third 001.
        EXPECT_EQ(menu->HaveNotice(), c.notice) << c.mail << c.rated << c.newsSeen;
        // The conditions were changed directly in the data, so the icon on the screen learns of
        // them through this event.
        EventBus::Emit("MenuNoticeChange");
        EXPECT_EQ(Screen()->menuNoticeIcon->ActiveSelf(), c.notice);
    }
}

TEST_F(MailTest, TheFreeClaimPressedByNamePaysFiftyCoins) {
    Boot();
    // UseMails is not called in this test, so the mails are those the game boots with.
    const int64_t coins = Data()->coin->Quantity();
    ASSERT_TRUE(Click("MenuButton"));
    RunSeconds(0.7);
    auto* menu = WaitForPopup<MenuPopup>();
    ASSERT_NE(menu, nullptr);
    // The badge is the parent object of the amount text, so the parent's state is what is checked.
    EXPECT_TRUE(menu->mailAmountText->GetTransform()->Parent()->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(Click("MenuMailBoxButton"));
    RunSeconds(0.7);
    ASSERT_NE(WaitForPopup<MailBoxPopup>(), nullptr);
    ASSERT_TRUE(Click("FreeClaimButton")) << "the shipped daily coins";
    RunSeconds(1.5);
    EXPECT_EQ(Data()->coin->Quantity(), coins + 50);
    // The claim is stored under the mail's id, here daily_coins, after the prefix MailBoxClaim_.
    EXPECT_TRUE(KeyValueStore::GetInt("MailBoxClaim_daily_coins", 0) == 1);
    EXPECT_TRUE(errors.empty()) << errors.front();
}

}  // namespace
