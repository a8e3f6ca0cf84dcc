/*
 * Decides which mails are shown, which ones the badge counts and whether a gift code's window is
 * open. ClaimableCount applies IsClaimable to the loaded mails with one reading of the clock, and
 * IsClaimable builds on IsVisible and RewardItem. Nothing is cached between calls.
 */
#include "online/mail/MailRules.h"

#include "core/data/DataController.h"
#include "core/time/TimeController.h"
#include "core/utilities/Utilities.h"
#include "progression/items/Item.h"

bool MailRules::IsVisible(const Mail& mail, const DateTime& now) {
    if (mail.Deleted() || !mail.Entered()) return false;
    DateTime end;
    // The end is exclusive: with an end of 12:00:00 a mail shows at 11:59:59 and is hidden at
    // 12:00:00.
    if (!mail.timeEnd.empty() && Utilities::TryParseDateTime(mail.timeEnd, end) && !(now < end))
        return false;
    DateTime start;
    if (!mail.timeStart.empty() && Utilities::TryParseDateTime(mail.timeStart, start) &&
        now < start)
        return false;
    return true;
}

Item* MailRules::RewardItem(const Mail& mail) {
    DataController* data = DataController::Instance();
    if (!data || mail.reward.id.empty()) return nullptr;
    Item* found = nullptr;
    // There is no break, so a later match replaces an earlier one; null entries are skipped.
    for (Item* item : data->items)
        if (item && item->id == mail.reward.id) found = item;
    return found;
}

bool MailRules::IsClaimable(const Mail& mail, const DateTime& now) {
    if (!IsVisible(mail, now) || mail.Claimed()) return false;
    return mail.WayToReceive() == WayToReceiveReward::Null || RewardItem(mail) != nullptr;
}

int MailRules::ClaimableCount() {
    DataController* data = DataController::Instance();
    TimeController* time = TimeController::Instance();
    if (!data || !time) return 0;
    const DateTime now = time->GetDateTimeNow();
    int count = 0;
    for (const Mail& mail : data->mailboxData.mails)
        if (IsClaimable(mail, now)) ++count;
    return count;
}

bool MailRules::InsideGiftCodeWindow(const Mail& mail, const DateTime& now) {
    DateTime start;
    DateTime end;
    // Unlike in IsVisible, an unreadable bound closes the window instead of leaving that side
    // open.
    if (!Utilities::TryParseDateTime(mail.timeStart, start) ||
        !Utilities::TryParseDateTime(mail.timeEnd, end))
        return false;
    return now < end && !(now < start);
}
