/*
 * Runs a tutorial step by step: RunStep sets a step up and runs its onStart actions, FinishStep
 * runs its onComplete actions and moves on. Tick ends a story step when the panel is hidden and a
 * Press step whose target stays away; a hooked button ends its step by its click. currentStep_
 * ties these together, and a negative value means that no step runs. Actions may end the tutorial
 * midway, so its state is checked again after each one.
 */
#include "core/tutorial/Tutorial.h"

#include "core/time/TimeController.h"
#include "core/tutorial/DialogTutorial.h"
#include "core/tutorial/StoryPanel.h"
#include "core/tutorial/TutorialActions.h"
#include "core/tutorial/TutorialController.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RaycastHole.h"
#include "engine/ui/RectTransform.h"

namespace {
TutorialController* Controller() {
    return TutorialController::CachedInstance();
}
}  // namespace

std::string Tutorial::CompletedKey(const std::string& id) {
    return "Tutorial_" + id + "_Completed";
}

bool Tutorial::Completed() const {
    return KeyValueStore::GetInt(CompletedKey(id), 0) == 1;
}

void Tutorial::SetCompleted(bool value) {
    KeyValueStore::SetInt(CompletedKey(id), value ? 1 : 0);
}

void Tutorial::ShowTutorial() {
    TutorialController* controller = Controller();
    // tutorialShowing lets one tutorial show at a time; CompleteTutorial clears it.
    if (Completed() || (controller && controller->tutorialShowing)) return;
    if (controller) controller->tutorialShowing = true;
    GetGameObject()->SetActive(true);
    onShowTutorial.Invoke();
    // The target wait below uses unscaled time, so it still runs out while game time stands at 0.
    if (TimeController* clock = TIME_CONTROLLER()) clock->PauseTimeScale();
    RunStep(0);
}

void Tutorial::CompleteTutorial() {
    if (TutorialController* controller = Controller()) controller->tutorialShowing = false;
    Unhook();
    // Changed before anything else can look at the step: a RunActions loop that led here sees
    // another number and stops.
    currentStep_ = -1;
    GetGameObject()->SetActive(false);
    SetCompleted(true);
    if (TimeController* clock = TIME_CONTROLLER()) clock->CalculateTimeScale();
}

// Stores the completion and nothing else: the current step, the pause and tutorialShowing stay as
// they are.
void Tutorial::TutDone() {
    SetCompleted(true);
}

// Dialogs are matched to steps by index, so a step beyond the end of the list has none.
DialogTutorial* Tutorial::DialogOf(int index) const {
    if (index < 0 || index >= static_cast<int>(dialogs.size())) return nullptr;
    return dialogs[static_cast<size_t>(index)].Get();
}

// Returns false when the step is no longer the current one; the caller must then leave the step
// alone.
bool Tutorial::RunActions(const std::vector<TutorialAction>& actions) {
    const int step = currentStep_;
    for (const TutorialAction& action : actions) {
        TutorialActionCall call;
        call.tutorial = this;
        call.action = &action;
        call.target = target_.Get();
        call.dialog = DialogOf(step);
        TutorialActions::Run(call);
        // An action may end the tutorial (or start it again from elsewhere).
        if (!GetGameObject()->ActiveSelf() || currentStep_ != step) return false;
    }
    return true;
}

void Tutorial::RunStep(int index) {
    Unhook();
    if (index < 0 || index >= static_cast<int>(steps.size())) {
        // Content refuses a tutorial that does not end itself; this is only a safety net.
        Log::Error("tutorial {} ran out of steps without completing", id);
        CompleteTutorial();
        return;
    }
    currentStep_ = index;
    const TutorialStep& step = steps[static_cast<size_t>(index)];
    waitingSince_ = Time::UnscaledTime();
    // The last step's target is let go before onStart runs, because actions are handed target_.
    // With it empty, PlaceOverTarget hides the pointer and the tap area.
    if (RaycastHole* h = hole.Get()) h->target.Reset();
    target_.Reset();
    intercept_ = false;
    PlaceOverTarget();
    if (!RunActions(step.onStart)) return;
    if (step.kind == TutorialStepKind::Story) {
        StoryPanel* story = storyPanel.Get();
        if (story) story->Init();
        // A story already told continues at once.
        if (!story || !story->GetGameObject()->ActiveSelf()) FinishStep();
        return;
    }
    // A step whose dialog an action shows keeps it hidden until then.
    if (DialogTutorial* dialog = DialogOf(index); dialog && step.showDialog) {
        dialog->GetGameObject()->SetActive(true);
        dialog->ShowDialog();
    }
    // If the target is not there yet, Tick looks for it again on each frame.
    if (step.kind == TutorialStepKind::Press) ResolveTarget();
}

void Tutorial::FinishStep() {
    // finishing_ stops an onComplete action that leads back here from running the same actions
    // twice.
    if (finishing_ || currentStep_ < 0) return;
    finishing_ = true;
    const int step = currentStep_;
    const TutorialStep& s = steps[static_cast<size_t>(step)];
    if (DialogTutorial* dialog = DialogOf(step)) {
        dialog->StopTextWritingEffect();
        dialog->GetGameObject()->SetActive(false);
    }
    const bool goOn = RunActions(s.onComplete);
    // Must be cleared before RunStep: a next step whose story is already told calls FinishStep
    // from inside it, and that call would be dropped.
    finishing_ = false;
    if (goOn) RunStep(step + 1);
}

void Tutorial::ResolveTarget() {
    if (currentStep_ < 0) return;
    const TutorialStep& step = steps[static_cast<size_t>(currentStep_)];
    GameObject* found = step.target.empty() ? nullptr : Input::FindUIObject(step.target);
    // The same target keeps its hook; a target still missing needs no work.
    if (found == target_.Get()) return;
    Unhook();
    target_.Reset(found);
    // A control without a button cannot report its press: the tutorial takes it instead.
    auto* button = found ? found->GetComponent<Button>() : nullptr;
    // For a pass-through step with a button, the hole points at the control and the button's own
    // click ends the step. In the other cases the hole stays without a target and tapTarget is
    // laid over the control.
    intercept_ = !step.passThrough || !button;
    if (RaycastHole* h = hole.Get()) h->target.Reset(intercept_ ? nullptr : found);
    if (!found) return;
    if (!intercept_) {
        targetButton_.Reset(button);
        Ref<Tutorial> self(this);
        // The handler remembers its step: a click hooked for step 2 does nothing once step 3 is
        // current.
        const int index = currentStep_;
        clickToken_ = button->onClick.Add([self, index] {
            if (Tutorial* live = self.Get(); live && live->currentStep_ == index)
                live->FinishStep();
        });
    }
    PlaceOverTarget();
}

void Tutorial::PlaceOverTarget() {
    GameObject* target = target_.Get();
    const bool shown = target && target->ActiveInHierarchy();
    if (GameObject* hand = pointer.Get()) hand->SetActive(shown);
    if (Button* tap = tapTarget.Get()) tap->GetGameObject()->SetActive(shown && intercept_);
    if (!shown) return;
    auto* rect = target->GetComponent<RectTransform>();
    Canvas* canvas = Canvas::Of(target);
    if (!rect || !canvas) return;
    // Measured anew on each call, so the pointer and the tap area follow a target that moves or
    // changes size.
    const Rect area = canvas->CanvasRect(rect);
    if (GameObject* hand = pointer.Get())
        if (auto* r = hand->GetComponent<RectTransform>()) {
            r->SetAnchoredPosition(area.Center());
            r->SetSizeDelta(area.Size());
        }
    if (Button* tap = tapTarget.Get())
        if (auto* r = tap->GetGameObject()->GetComponent<RectTransform>()) {
            r->SetAnchoredPosition(area.Center());
            r->SetSizeDelta(area.Size());
        }
}

void Tutorial::Tick() {
    if (currentStep_ < 0) return;
    const TutorialStep& step = steps[static_cast<size_t>(currentStep_)];
    if (step.kind == TutorialStepKind::Story) {
        StoryPanel* story = storyPanel.Get();
        if (!story || !story->GetGameObject()->ActiveSelf()) FinishStep();
        return;
    }
    if (step.kind != TutorialStepKind::Press) return;
    GameObject* target = target_.Get();
    if (!target || !target->ActiveInHierarchy()) {
        // Emptying target_ matters even if the search finds the same object again: ResolveTarget
        // would otherwise see no change and return without hooking it.
        if (target) {
            Unhook();
            target_.Reset();
            if (RaycastHole* h = hole.Get()) h->target.Reset();
        }
        ResolveTarget();
        if (!target_) {
            PlaceOverTarget();
            // Going on without the target keeps the player from being stuck in a paused game.
            if (Time::UnscaledTime() - waitingSince_ >= kTargetWaitSeconds) {
                Log::Warning("tutorial {}: '{}' is not on screen; the step goes on without it", id,
                             step.target);
                FinishStep();
            }
            return;
        }
    }
    // Renewed on each frame that the target is visible, so the limit measures one unbroken absence
    // and not the sum of several.
    waitingSince_ = Time::UnscaledTime();
    PlaceOverTarget();
}

// May be called with nothing hooked; the empty reference then skips the removal.
void Tutorial::Unhook() {
    if (Button* button = targetButton_.Get()) button->onClick.Remove(clickToken_);
    targetButton_.Reset();
    clickToken_ = 0;
}

// currentStep_ is kept, so after a new activation a Press step finds target_ empty and looks its
// target up again in Tick.
void Tutorial::OnDeactivated() {
    Unhook();
    target_.Reset();
}
