/*
 * Fills mails from JSON and keeps each mail's player state in the key-value store, under keys
 * built from its id or gift code. The setters are const because they change the store and not the
 * mail, so two copies of one mail share their state. Reading or writing the claimed and deleted
 * flags first runs ApplyDailyReset.
 */
#include "core/remote/MailboxData.h"

#include "core/data/DataController.h"
#include "core/data/StoredValues.h"
#include "core/time/TimeController.h"
#include "engine/content/Content.h"
#include "engine/store/KeyValueStore.h"

void RewardConfig::FromJson(const nlohmann::json& j) {
    ReadField(j, "id", id);
    ReadField(j, "amount", amount);
}

void Mail::FromJson(const nlohmann::json& j) {
    ReadField(j, "id", id);
    ReadField(j, "giftCode", giftCode);
    ReadField(j, "content", content);
    ReadField(j, "reward", reward);
    ReadField(j, "wayToReceiveReward", wayToReceiveReward);
    ReadField(j, "timeStart", timeStart);
    ReadField(j, "timeEnd", timeEnd);
}

void MailboxData::FromJson(const nlohmann::json& j) {
    ReadField(j, "mails", mails);
}

WayToReceiveReward Mail::WayToReceive() const {
    if (wayToReceiveReward == "Normal") return WayToReceiveReward::Normal;
    if (wayToReceiveReward == "Ads") return WayToReceiveReward::Ads;
    // Any other text, a different letter case included, counts as Null.
    return WayToReceiveReward::Null;
}

bool Mail::Entered() const {
    if (giftCode.empty()) return true;
    // The key holds the gift code and not the mail id, so mails with the same code are entered
    // together.
    return KeyValueStore::GetInt(giftCode + "_Entered", 0) == 1;
}

void Mail::SetEntered(bool value) const {
    if (giftCode.empty()) return;
    KeyValueStore::SetInt(giftCode + "_Entered", value ? 1 : 0);
}

void Mail::ApplyDailyReset() const {
    if (!IsPermanent()) return;
    if (!DataController::IsDailyResetDue(TimeClaim())) return;
    KeyValueStore::SetInt("MailBoxDelete_" + id, 0);
    KeyValueStore::SetInt("MailBoxClaim_" + id, 0);
}

bool Mail::Claimed() const {
    ApplyDailyReset();
    return KeyValueStore::GetInt("MailBoxClaim_" + id, 0) == 1;
}

void Mail::SetClaimed(bool value) const {
    ApplyDailyReset();
    KeyValueStore::SetInt("MailBoxClaim_" + id, value ? 1 : 0);
    // NextDailyReset becomes the time that ApplyDailyReset tests. With a past time left in place,
    // the next Claimed() on a permanent mail would clear the flag just written. Taking a claim
    // back leaves the stored time alone.
    if (value) SetTimeClaim(DataController::NextDailyReset());
}

bool Mail::Deleted() const {
    ApplyDailyReset();
    return KeyValueStore::GetInt("MailBoxDelete_" + id, 0) == 1;
}

void Mail::SetDeleted(bool value) const {
    ApplyDailyReset();
    KeyValueStore::SetInt("MailBoxDelete_" + id, value ? 1 : 0);
}

DateTime Mail::TimeClaim() const {
    return StoredValues::GetDate("TimeMailBoxClaim_" + id);
}

void Mail::SetTimeClaim(const DateTime& value) const {
    StoredValues::SetDate("TimeMailBoxClaim_" + id, value);
}
