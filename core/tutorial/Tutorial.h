// One tutorial: its completion flag in the save, and its steps (content) run one after another
// over a full-screen layer that takes every press except where the running step points.
#pragma once

#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "core/tutorial/TutorialStep.h"
#include "engine/events/Action.h"

class Button;
class DialogTutorial;
class RaycastHole;
class StoryPanel;

class Tutorial : public CoreBehaviour {
public:
    // A step whose target does not come on screen within this many real seconds goes on
    // without it (logged), so a moved or renamed control never leaves the player stuck.
    static constexpr double kTargetWaitSeconds = 3.0;

    // Ids other screens read: the spawn tutorial's flag gives the first battles 2 more food,
    // the speed tutorial's opens the speed offer.
    static constexpr const char* kSpawnUnitId = "Spawn_Unit";
    static constexpr const char* kX2SpeedButtonId = "X2_Speed_Button";

    std::string id;
    // Raised when the tutorial starts, before its first step.
    Action<> onShowTutorial;
    std::vector<TutorialStep> steps;
    // Same index as `steps`; none for a step without words.
    std::vector<Ref<DialogTutorial>> dialogs;
    // Covers the screen; its hole is the running press step's target.
    Ref<RaycastHole> hole;
    // The hand and ring that point at the target.
    Ref<GameObject> pointer;
    // Laid over the target when a press step keeps the press for itself.
    Ref<Button> tapTarget;
    Ref<StoryPanel> storyPanel;

    // "Tutorial_" + id + "_Completed".
    static std::string CompletedKey(const std::string& id);
    // Read and written in the save: 1 completed, 0 not.
    bool Completed() const;
    void SetCompleted(bool value);

    // Nothing when completed or while another tutorial or panel shows; otherwise takes the
    // screen, raises onShowTutorial, pauses the game and opens the first step.
    void ShowTutorial();
    // Gives the screen back: completed, hidden, the time scale recomputed. The next tutorial
    // waits for the controller's next run.
    void CompleteTutorial();
    // Marks it completed and nothing else.
    void TutDone();

    // The running step (-1 when none).
    int CurrentStep() const { return currentStep_; }
    // The running step is done (its tap or press made): its closing actions, then the next.
    void FinishStep();
    // What the running step points at, when it is on screen.
    GameObject* CurrentTarget() const { return target_.Get(); }

protected:
    void Tick() override;
    void OnDeactivated() override;

private:
    void RunStep(int index);
    // False when an action ended the tutorial.
    bool RunActions(const std::vector<TutorialAction>& actions);
    void ResolveTarget();
    void PlaceOverTarget();
    void Unhook();
    DialogTutorial* DialogOf(int index) const;

    int currentStep_ = -1;
    Ref<GameObject> target_;
    Ref<Button> targetButton_;
    uint64_t clickToken_ = 0;
    double waitingSince_ = 0;
    bool finishing_ = false;
    // The running press step takes the press over its target itself.
    bool intercept_ = false;
};
