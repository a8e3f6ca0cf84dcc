// The chest bar on the battle screen's start view: the shown battle's chests in a row over a
// slider that marks the last one collected. A chest that is ready opens and grants its rewards
// when tapped; any other tap shows what it holds.
#pragma once

#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "core/popups/MiniPopup.h"
#include "core/ui/RewardObject.h"
#include "engine/animation/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

class BattleChest;

class BattleChestInforObject : public CoreBehaviour {
public:
    static constexpr float kOpenSeconds = 1;

    BattleChest* battleChest = nullptr;
    // The dot on a chest ready to collect.
    Ref<GameObject> notificationIconObject;
    Ref<Button> chestButton;
    Ref<Text> descriptionText;
    // States "close", "idle", "open" and "end".
    Ref<Animator> chestSkeletonGraphic;

    void Init(BattleChest* chest);
    // Collects a ready chest, or shows the contents of any other.
    void OnClickChest();
};

class BattleChestsProgressBar : public CoreBehaviour {
public:
    static constexpr float kRevealStepSeconds = 0.05f;
    static constexpr float kSliderSeconds = 0.5f;

    Ref<Transform> chestsGroup;
    Ref<Slider> progressSlider;
    const BattleChestInforObject* chestInforObjectTemplate = nullptr;
    std::vector<Ref<BattleChestInforObject>> battleChestInforObjects;

    void Init(const std::vector<BattleChest*>& battleChests);

private:
    void OnChestClicked(size_t index);
};

// The tip over a chest that cannot be collected now: its rewards, greyed and ticked once the
// chest was collected. Closes on the next tap.
class BattleChestInforPopup : public MiniPopup {
public:
    Ref<GameObject> boxObject;
    Ref<Transform> rewardsGroupTransform;
    const RewardObject* rewardObjectTemplate = nullptr;
    std::vector<Ref<RewardObject>> rewardObjects;

    void Init(const BattleChest& battleChest, Transform* boxTranform);
};
