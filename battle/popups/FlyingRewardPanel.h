// A reward of a running recurring event that flies across the battle screen for 9 seconds;
// tapping it opens a popup that offers the reward for a rewarded ad.
#pragma once

#include <string>

#include "core/data/ItemStack.h"
#include "core/popups/BigPopup.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class FlyingRewardPanel : public CoreBehaviour {
public:
    static constexpr float kFlySeconds = 9;
    static constexpr float kLeaveSeconds = 1;

    std::string rewardsIconSprite;
    // The flying object, with a button.
    Ref<GameObject> rewardObject;
    Ref<Transform> startTransform;
    Ref<Transform> endTransform;
    ItemStack reward;

    // Called on the template: a copy under `parent` (its first child) that flies from the start
    // to the end and is destroyed when it arrives. Returns the copy.
    FlyingRewardPanel* Init(const ItemStack& flyingReward, Transform* parent) const;
    // The flying object's button: stops it where it is and opens the offer.
    void OpenFlyingRewardPopup();
    // Sends the object off to the end in 1 s and destroys the panel there.
    void FlyAway();

protected:
    void OnCreated() override;

private:
    void Fly();
    Tween flight_;
};

class FlyingRewardPopup : public BigPopup {
public:
    Ref<Image> rewardsIconImage;
    Ref<Image> rewardIconImage;
    Ref<Button> collectRewardButton;
    Ref<Button> cancelButton;
    Ref<Button> exitButton;
    Ref<Text> rewardAmountText;
    ItemStack reward;
    Ref<FlyingRewardPanel> flyingRewardPanel;

    void Init(const ItemStack& flyingReward, const std::string& iconSprite,
              FlyingRewardPanel* panel);
    // The rewarded ad, and the reward when it closes.
    void CollectReward();
    // Closes, and sends the flying object off.
    void Close() override;

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    void Grant();
    bool granted_ = false;
};
