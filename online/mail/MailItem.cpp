/*
 * Fills a mailbox row from a mail, runs its countdown and pays out its reward. Init is where the
 * widgets are set, so claiming and expiry both call it again with the row's own mail. Both claim
 * buttons end in OnClaimReward, the ad one by way of the ad's callback. The reward stack built by
 * Init is what HasReward tests and what a claim grants, so a claim before Init grants nothing.
 */
#include "online/mail/MailItem.h"

#include <mutex>
#include <set>
#include <string>

#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/time/TimeController.h"
#include "core/ui/RewardObject.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "engine/events/EventBus.h"
#include "engine/log/Log.h"
#include "online/ads/AdsController.h"
#include "online/mail/MailRules.h"
#include "progression/items/Item.h"

namespace {
void Show(const Ref<GameObject>& o, bool shown) {
    if (GameObject* g = o.Get()) g->SetActive(shown);
}
void Show(const Ref<Button>& b, bool shown) {
    if (Button* button = b.Get()) button->GetGameObject()->SetActive(shown);
}

// A mail whose reward names no item is a designer's slip: said once per mail and run, not at
// every rebuild of the list.
void LogUnknownItemOnce(const Mail& mail) {
    static std::set<std::string> logged;
    if (!logged.insert(mail.id).second) return;
    Log::Warning("mail {}: its reward names no item (\"{}\"); it has nothing to claim", mail.id,
                 mail.reward.id);
}
}  // namespace

void MailItem::OnCreated() {
    CoreBehaviour::OnCreated();
    BindClick(freeClaimButton, this, &MailItem::OnClaimFreeReward);
    BindClick(adsClaimButton, this, &MailItem::OnClaimAdsReward);
}

void MailItem::Init(const Mail& shown) {
    mail = shown;
    // Read before the notice branch below marks the mail claimed, so a notice still shows its new
    // mark on first display and loses it at the next Init.
    const bool claimed = mail.Claimed();
    const WayToReceiveReward way = mail.WayToReceive();
    Show(newMailText, !claimed);
    if (Text* t = contentText.Get()) t->SetText(mail.content);
    // Cleared first, so a notice or a row filled again with another mail keeps no earlier item.
    reward = ItemStack{};
    if (way != WayToReceiveReward::Null) {
        reward.item = MailRules::RewardItem(mail);
        reward.amount.baseValue = mail.reward.amount;
        if (!reward.item) LogUnknownItemOnce(mail);
    }
    Show(freeClaimButton, !claimed && way == WayToReceiveReward::Normal && HasReward());
    Show(adsClaimButton, !claimed && way == WayToReceiveReward::Ads && HasReward());
    Show(claimedImage, claimed && way != WayToReceiveReward::Null);
    if (RewardObject* r = rewardObject.Get()) {
        r->GetGameObject()->SetActive(HasReward());
        if (HasReward()) r->Init(reward, false, 0);
    }
    // A notice has nothing to claim: it counts as read once shown.
    if (way == WayToReceiveReward::Null && !claimed) mail.SetClaimed(true);

    DateTime end;
    if (mail.timeEnd.empty() || !Utilities::TryParseDateTime(mail.timeEnd, end)) {
        if (Text* t = timeText.Get()) t->GetGameObject()->SetActive(false);
        return;
    }
    if (Text* t = timeText.Get()) t->GetGameObject()->SetActive(true);
    const DateTime now = TIME_CONTROLLER() ? TIME_CONTROLLER()->GetDateTimeNow() : DateTime::Now();
    time = static_cast<int64_t>((end - now).TotalSeconds());
    // Init runs again for the same row; without this cancel a second timer would take two seconds
    // off per second.
    CancelInvoke("CounterTime");
    Ref<MailItem> self(this);
    InvokeRepeating("CounterTime", 0, 1, [self] {
        if (MailItem* live = self.Get()) live->CounterTime();
    });
}

// Shows the current value, then takes one off. With time at 2, the first tick shows 2 and leaves
// 1; the second shows 1, reaches 0 and removes the row.
void MailItem::CounterTime() {
    if (Text* t = timeText.Get())
        if (DataController* data = DATA()) t->SetParameter("x", data->FormatTimeSecond(time));
    time -= 1;
    if (time > 0) return;
    time = 0;
    Init(mail);
    EventBus::Emit("CounterTimeMailItemComplete");
    // Has to follow Init, which starts a new timer whenever the mail's end can be read.
    CancelInvoke("CounterTime");
    Destroy(GetGameObject());
}

void MailItem::OnClaimFreeReward() {
    OnClaimReward(freeClaimButton ? freeClaimButton->GetTransform() : nullptr);
}

void MailItem::OnClaimAdsReward() {
    AdsController* ads = ADS();
    if (!ads) return;
    Ref<MailItem> self(this);
    Ref<Button> from = adsClaimButton;
    // The row may be gone when the ad pays out, so the callback looks it up through a Ref and
    // grants nothing if that yields null.
    ads->ShowRewardedAd(
        {},
        [self, from] {
            if (MailItem* live = self.Get())
                live->OnClaimReward(from ? from->GetTransform() : nullptr);
        },
        kPlacement);
}

void MailItem::OnClaimReward(Transform* startPos) {
    // A second press in the same frame, or a reward naming no item, grants nothing.
    if (!HasReward() || mail.Claimed()) return;
    reward.item->Add(reward.CalculatedAmount(), startPos, nullptr, {}, kPlacement);
    // Marked before Init and the events, so the rebuilt row hides its button and listeners run
    // after the claim is recorded.
    mail.SetClaimed(true);
    Init(mail);
    EventBus::Emit("OnClaimMailBoxReward");
    EventBus::Emit("MenuNoticeChange");
}
