// The mailbox: one row per visible mail in the list's order, a note when there is none, and
// the two bulk buttons (delete the claimed mails, claim every free one).
#pragma once

#include <vector>

#include "core/popups/BigPopup.h"
#include "core/widgets/UIStatus.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"

class MailItem;

class MailBoxPopup : public BigPopup {
public:
    Ref<ButtonStatus> deleteAllButton;
    Ref<ButtonStatus> claimAllButton;
    Ref<ScrollRect> scrollRect;
    Ref<GameObject> noMailsText;
    const MailItem* mailItemTemplate = nullptr;
    std::vector<Ref<MailItem>> mailItems;

    void InitMails();
    void InitButtons();
    void DeleteAllMails();
    // Claims every free mail in row order; mails that need an ad are left.
    void ClaimAllMails();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Routine EnableScrollAfterOpening();
    // The rows still there (a row whose countdown ended destroys itself).
    std::vector<MailItem*> Rows() const;
    uint64_t countdownToken_ = 0;
    uint64_t claimToken_ = 0;
};
