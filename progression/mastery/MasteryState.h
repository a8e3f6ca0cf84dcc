// The mastery screen: the tree of nodes, the selected node's details and the buttons. One
// node upgrades at a time; the countdown runs only while the screen is shown, and the stored
// start time decides on every showing (an upgrade that ran out meanwhile completes then).
#pragma once

#include <cstdint>
#include <vector>

#include "core/screens/State.h"
#include "engine/core/Routine.h"
#include "engine/ui/ScrollRect.h"
#include "progression/mastery/MasteryButtons.h"
#include "progression/mastery/MasteryNodeInfor.h"
#include "progression/mastery/MasteryNodeObject.h"

class MasteryNode;

class MasteryState : public State {
public:
    Ref<MasteryNodeObject> currentMasteryNodeObject;
    // Seconds left of the running upgrade as the screen counts them; 0 when none runs.
    int64_t upgradeDuration = 0;
    Ref<GameObject> upgradingObject;
    Ref<GameObject> maxLevelObject;
    Ref<GameObject> maxPreviousMasteriesObject;
    Ref<MasteryNodeInfor> masteryNodeInfor;
    Ref<ScrollRect> nodeObjectsGroupScrollRect;
    Ref<UpgradeMasteryNodeLevelButton> upgradeLevelButton;
    Ref<SkipTimeMasteryNodeButton> skipTimeButton;
    Ref<CompleteUpgradeMasteryNodeLevelButton> completeUpgradeButton;
    std::vector<Ref<MasteryNodeObject>> nodeObjects;
    Vector2 focusOffset{0, 0};

    bool CanUpgradeLevel(MasteryNode* node) const;
    void SetUpgradeStatus(MasteryNode* node);
    void UpdateUI(MasteryNodeObject* tile);
    void StartCounterTime(MasteryNodeObject* tile, int64_t seconds);
    void StopCounterTime();
    bool CounterRunning() const { return counterRoutine_.IsRunning(); }

    void OnClickNode(MasteryNodeObject* tile);
    void OnClickUpgradeNode();
    void OnClickSkipTime();
    void OnClickCompleteUpgrade();
    // Tutorial steps only: the same without the checks and without paying.
    void OnClickUpgradeNodeFree();
    void OnClickCompleteUpgradeFree();

    // The tile whose node upgrades now, or null.
    MasteryNodeObject* UpgradingTile() const;

protected:
    void OnShow() override;
    void OnHide() override;

private:
    Routine CounterTime(Ref<MasteryNodeObject> tile);
    void StartUpgrade(bool pay);
    void CompleteUpgrade(MasteryNodeObject* tile, bool pay);
    void OnSkipAdClosed(Ref<MasteryNodeObject> tile);
    void Select(MasteryNodeObject* tile);

    RoutineHandle counterRoutine_;
};
