// The dungeon list: groups of dungeon tiles (MainDungeonTypeUI), one tile per dungeon
// (DungeonTypeUI) with its lock, name, key label, chapter and the rewards of its highest
// unlocked chapter, and the sweep button of the chapter popup (SkipDungeonButton).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "core/widgets/UIStatus.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class Dungeon;
class RewardObject;
class UnlockCondition;

// The key label shared by the tile and the chapter popup: quantity "/" daily amount, red below
// one key.
void UpdateDungeonKeyLabel(Text* text, const Dungeon* dungeon);

class DungeonTypeUI : public CoreBehaviour {
public:
    Ref<GameObject> dungeonLock;
    Ref<GameObject> dungeonOpen;
    Ref<Transform> rewardsTransformParent;
    Ref<Image> backgroundImage;
    Ref<Image> keyIconImage;
    Ref<Text> dungeonNameText;
    Ref<Text> keyAmountText;
    Ref<Text> difficultyAmountText;
    Ref<Text> timelineOpenText;
    const RewardObject* rewardObjectTemplate = nullptr;
    std::vector<Ref<RewardObject>> rewardObjects;
    Dungeon* dungeon = nullptr;
    // The tile's button, bound to OpenDungeonInforPopup.
    Ref<Button> openButton;

    void Init(Dungeon* value);
    void InitRewards();
    void UpdateKeyAmountUI();
    // The tile's button: the chapter popup of an open dungeon.
    void OpenDungeonInforPopup();

protected:
    void OnCreated() override;
    void OnDeactivated() override;

private:
    void StopListening();
    uint64_t keyToken_ = 0;
    std::string keyEvent_;
};

class MainDungeonTypeUI : public CoreBehaviour {
public:
    Ref<Transform> dungeonUIGroupTransform;
    std::vector<Dungeon*> dungeons;
    std::vector<Ref<DungeonTypeUI>> dungeonTypeUis;

    // One tile per dungeon, appearing one after another 0.06 s apart (real time).
    void Init(const DungeonTypeUI* tileTemplate);
    void Reset();

protected:
    void OnActivated() override;

private:
    Routine RevealTiles();
    bool revealPending_ = false;
};

class SkipDungeonButton : public CoreBehaviour {
public:
    // When the sweep feature is open.
    UnlockCondition* unlockCondition = nullptr;
    Ref<ButtonStatus> buttonStatus;
    std::string skipConditionLocalizedString;

    // Shown while the feature is open; on when a key or an ad entry is left and the chapter
    // was won before.
    void Init(Dungeon* dungeon, int chapterIndex);
    // Whether a sweep of this chapter can be paid for now.
    static bool CanSkip(const Dungeon* dungeon, int chapterIndex);
};
