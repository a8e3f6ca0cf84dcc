/*
 * Builds the mailbox rows from the stored mails and keeps the bulk buttons in step with them.
 * Opening the popup calls InitMails and starts two listeners: a finished countdown rebuilds the
 * rows, while a claimed reward only refreshes the buttons. The bulk actions walk the live rows and
 * then call InitButtons again.
 */
#include "online/mail/MailBoxPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/time/TimeController.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "online/mail/MailItem.h"
#include "online/mail/MailRules.h"

void MailBoxPopup::OnCreated() {
    BigPopup::OnCreated();
    if (ButtonStatus* b = deleteAllButton.Get())
        BindClick(b->button, this, &MailBoxPopup::DeleteAllMails);
    if (ButtonStatus* b = claimAllButton.Get())
        BindClick(b->button, this, &MailBoxPopup::ClaimAllMails);
}

void MailBoxPopup::OnActivated() {
    BigPopup::OnActivated();
    if (ScrollRect* scroll = scrollRect.Get()) scroll->SetEnabled(false);
    InitMails();
    Ref<MailBoxPopup> self(this);
    // The tokens are kept because OnDeactivated needs them to stop listening; without that, each
    // reopening would add another pair of listeners.
    countdownToken_ = EventBus::StartListening("CounterTimeMailItemComplete", [self] {
        if (MailBoxPopup* live = self.Get()) live->InitMails();
    });
    claimToken_ = EventBus::StartListening("OnClaimMailBoxReward", [self] {
        if (MailBoxPopup* live = self.Get()) live->InitButtons();
    });
    // Scrolling waits for the opening animation.
    StartRoutine(EnableScrollAfterOpening());
}

Routine MailBoxPopup::EnableScrollAfterOpening() {
    // Real time, so the wait also ends while the game's time scale is zero.
    co_await WaitForSecondsRealtime(kOpenSeconds);
    if (ScrollRect* scroll = scrollRect.Get()) scroll->SetEnabled(true);
}

void MailBoxPopup::OnDeactivated() {
    EventBus::StopListening("CounterTimeMailItemComplete", countdownToken_);
    EventBus::StopListening("OnClaimMailBoxReward", claimToken_);
    countdownToken_ = claimToken_ = 0;
    BigPopup::OnDeactivated();
}

// Returns a separate list, so callers may destroy rows or replace mailItems while walking it. Rows
// already marked for destruction are left out, as they can still be reachable for a moment.
std::vector<MailItem*> MailBoxPopup::Rows() const {
    std::vector<MailItem*> rows;
    for (const Ref<MailItem>& r : mailItems)
        if (MailItem* row = r.Get(); row && !row->GetGameObject()->IsPendingDestroy())
            rows.push_back(row);
    return rows;
}

// Rebuilds from scratch: the old rows are destroyed before mailItems is cleared, since Rows()
// finds them through it. If a controller, the scroll content or the template is missing, the list
// stays empty and the no-mails note shows.
void MailBoxPopup::InitMails() {
    for (MailItem* row : Rows()) Destroy(row->GetGameObject());
    mailItems.clear();
    DataController* data = DATA();
    TimeController* time = TIME_CONTROLLER();
    ScrollRect* scroll = scrollRect.Get();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (data && time && content && mailItemTemplate) {
        // Read once, so every mail is judged against the same moment.
        const DateTime now = time->GetDateTimeNow();
        for (const Mail& mail : data->mailboxData.mails) {
            if (!MailRules::IsVisible(mail, now)) continue;
            MailItem* row = Instantiate(mailItemTemplate, content->GetGameObject());
            if (!row) continue;
            row->Init(mail);
            mailItems.emplace_back(row);
        }
    }
    if (GameObject* none = noMailsText.Get()) none->SetActive(mailItems.empty());
    InitButtons();
}

// Delete needs at least one claimed row; claim needs an unclaimed Normal row that has a reward.
// One claimed row plus one unclaimed mail of another kind enables delete but not claim.
void MailBoxPopup::InitButtons() {
    bool anyClaimed = false;
    bool anyFree = false;
    for (MailItem* row : Rows()) {
        const bool claimed = row->mail.Claimed();
        anyClaimed = anyClaimed || claimed;
        anyFree = anyFree || (!claimed && row->mail.WayToReceive() == WayToReceiveReward::Normal &&
                              row->HasReward());
    }
    if (ButtonStatus* b = deleteAllButton.Get()) b->Init(anyClaimed);
    if (ButtonStatus* b = claimAllButton.Get()) b->Init(anyFree);
}

void MailBoxPopup::DeleteAllMails() {
    if (isClosing) return;
    std::vector<Ref<MailItem>> kept;
    for (MailItem* row : Rows()) {
        if (row->mail.Claimed()) {
            // The mark goes on the mail itself, because destroying the row alone would change
            // nothing in the data InitMails rebuilds from.
            row->mail.SetDeleted(true);
            Destroy(row->GetGameObject());
        } else {
            kept.emplace_back(row);
        }
    }
    // Replaces the list before the note and buttons are updated, so both reflect what is left:
    // with two of three rows claimed, one stays and the note remains hidden.
    mailItems = std::move(kept);
    if (GameObject* none = noMailsText.Get()) none->SetActive(mailItems.empty());
    InitButtons();
}

void MailBoxPopup::ClaimAllMails() {
    if (isClosing) return;
    for (MailItem* row : Rows())
        if (!row->mail.Claimed() && row->mail.WayToReceive() == WayToReceiveReward::Normal)
            row->OnClaimFreeReward();
    // Refreshed once more after the loop, when every row has had its claim call.
    InitButtons();
    EventBus::Emit("MenuNoticeChange");
}
