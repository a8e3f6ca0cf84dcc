// One row of the mailbox: the mail's text, its reward, its countdown and its claim button (free,
// or after a rewarded ad). A notice has no reward and counts as read once shown.
#pragma once

#include <cstdint>

#include "core/base/CoreBehaviour.h"
#include "core/data/ItemStack.h"
#include "core/remote/MailboxData.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class RewardObject;

class MailItem : public CoreBehaviour {
public:
    static constexpr const char* kPlacement = "claim_mail";

    // Seconds left until the mail's end.
    int64_t time = 0;
    Ref<GameObject> claimedImage;
    Ref<Button> freeClaimButton;
    Ref<Button> adsClaimButton;
    Ref<GameObject> newMailText;
    Ref<Text> contentText;
    // Its parameter "x" is the time left.
    Ref<Text> timeText;
    Ref<RewardObject> rewardObject;
    ItemStack reward;
    Mail mail;

    void Init(const Mail& shown);
    void OnClaimFreeReward();
    void OnClaimAdsReward();
    // Grants the reward once (nothing for a reward that names no item), marks the mail claimed
    // and tells the mailbox and the menu.
    void OnClaimReward(Transform* startPos);
    // The one-second countdown step.
    void CounterTime();
    // The mail has a reward that can be claimed (a known item, not a notice).
    bool HasReward() const { return reward.item != nullptr; }

protected:
    void OnCreated() override;
};
