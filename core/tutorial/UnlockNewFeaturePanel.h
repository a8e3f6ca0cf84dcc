// The celebration of a feature that has just opened: the icon shakes in the dark, lights up
// with its ribbon and text, and a tap sends it flying to its button on the bottom bar.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/core/Routine.h"

class Image;
class SkeletonGraphic;
class Text;
class UnlockCondition;

class UnlockNewFeaturePanel : public CoreBehaviour {
public:
    static constexpr float kVibrateSeconds = 0.867f;
    static constexpr float kUnlockSeconds = 0.8f;
    static constexpr float kPunchSeconds = 0.5f;
    static constexpr float kFlySeconds = 0.5f;

    // A tap now closes the panel.
    bool canClose = false;
    // Shown by the controller's own sequence (true) or by a mastery node (false). Every close
    // emits "OnHideUnlockNewFeaturePanel", so a node's panel also lets the sequence go on.
    bool emitEvent = false;
    UnlockCondition* unlockCondition = nullptr;
    Ref<GameObject> ribbon;
    // "vibrate", "unlock" and "idle".
    Ref<SkeletonGraphic> unlockSkeleton;
    Ref<Image> newFeatureIconImage;
    Ref<Text> unlockedText;

    // Shows the condition's icon and description and starts the panel's routine.
    void Init(UnlockCondition* condition, bool emit);
    // The first press while `canClose`: the icon flies to its bar button and the panel goes.
    void Close();

protected:
    void OnActivated() override;
    void Tick() override;

private:
    Routine PanelRoutine();
    RoutineHandle routine_;
    bool startPending_ = false;
    bool routineDone_ = false;
};
