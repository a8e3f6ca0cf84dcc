// The chapter popup of a dungeon: choose a chapter up to the highest unlocked, enter it with a
// key (taken only when the run is won) or, with no key left, with a rewarded ad from a daily
// allowance, or sweep a chapter won before.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/popups/BigPopup.h"
#include "core/widgets/UIStatus.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Dungeon;
class RewardObject;
class SkipDungeonButton;

class DungeonInforPopup : public BigPopup {
public:
    static constexpr float kArrowGrey = 150.0f / 255.0f;

    Dungeon* dungeon = nullptr;
    int32_t chapter = 0;
    // Ad entries per dungeon per day.
    int32_t maxNumberOfEnter = 2;
    Ref<Transform> rewardsTransformParent;
    Ref<Text> titleText;
    Ref<Text> keyAmountText;
    Ref<Text> chapterIndexText;
    Ref<Text> numberAdsText;
    Ref<Image> backgroundImage;
    Ref<Image> keyIconImage;
    Ref<Button> startWithKeyButton;
    Ref<Button> nextChapterButton;
    Ref<Button> previousChapterButton;
    Ref<ButtonStatus> startWithAdsButton;
    Ref<SkipDungeonButton> skipButton;
    const RewardObject* rewardObjectTemplate = nullptr;
    std::vector<Ref<RewardObject>> rewardObjects;

    void Init(Dungeon* value);
    // The arrows (-1, +1); 0 refreshes the chosen chapter.
    void OnChangeChapter(int step);
    void InitRewards();
    void UpdateKeyAmountUI();
    // Enters the chosen chapter; false (logged, the popup stays usable) when it cannot be
    // played.
    bool StartDungeon();
    void StartDungeonWithKey();
    void StartDungeonWithAds();
    void OpenSkipDungeonPopup();
    void OnOpen(std::function<void()> complete = {}) override;

protected:
    void OnCreated() override;
    void OnDeactivated() override;

private:
    void StopListening();
    void SetArrow(Button* arrow, bool pressable);
    uint64_t keyToken_ = 0;
    std::string keyEvent_;
};
