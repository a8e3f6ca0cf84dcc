// The menu hub at the battle screen's menu button: the mailbox, the news, the rating and the
// settings, each with its badge; `HaveNotice` is the battle screen's dot on the menu button.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

class MenuPopup : public BigPopup {
public:
    // Moved to the menu button by the battle screen.
    Ref<GameObject> menuPanel;
    Ref<GameObject> newVersionNoticeIcon;
    Ref<GameObject> ratingNoticeIcon;
    Ref<Button> closeButton;
    // The count of claimable mails; its parent is the mailbox badge.
    Ref<Text> mailAmountText;

    // A claimable mail, no rating yet, or an unseen news entry (read on the template).
    bool HaveNotice() const;

    void ShowSettingPopup();
    void ShowRatingPopup();
    void ShowMailBoxPopup();
    void ShowNewVersionPopup();

protected:
    void OnActivated() override;

private:
    Routine EnableCloseAfterOpening();
};
