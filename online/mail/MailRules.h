// Which mails the mailbox shows and which of them still wait to be claimed: one reading shared
// by the mailbox and the menu's badge.
#pragma once

#include "core/remote/MailboxData.h"
#include "engine/time/DateTime.h"

class Item;

namespace MailRules {
// Not deleted, entered, started (no start, an unreadable one, or now >= start) and not expired
// (no end, an unreadable one, or now < end).
bool IsVisible(const Mail& mail, const DateTime& now);
// The item the mail's reward names (the last one of that id), or null.
Item* RewardItem(const Mail& mail);
// Visible, not claimed, and either a notice or a reward naming an item: what the badge counts.
bool IsClaimable(const Mail& mail, const DateTime& now);
// The claimable mails of the loaded mailbox, at the game clock's now.
int ClaimableCount();
// A gift-code mail can be entered only inside a window whose both ends read.
bool InsideGiftCodeWindow(const Mail& mail, const DateTime& now);
}  // namespace MailRules
