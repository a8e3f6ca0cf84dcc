/*
 * Runs the panel from Init to its closing tap. Init fills the icon and text and arms a start flag;
 * the routine then starts at once if the panel is enabled, or else from OnActivated. The routine
 * raises the tutorial controller's `tutorialShowing`, plays the phases and opens `canClose`, which
 * Tick reads to turn a press into Close. The end of Close lowers that flag, emits the hide event
 * and deactivates the panel.
 */
#include "core/tutorial/UnlockNewFeaturePanel.h"

#include "core/screens/GameStateController.h"
#include "core/screens/MainNavigationButton.h"
#include "core/tutorial/TutorialController.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "engine/events/EventBus.h"
#include "engine/input/Input.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"

namespace {
constexpr Color kDarkIcon{0.4f, 0.4f, 0.4f, 1};

void Show(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void UnlockNewFeaturePanel::Init(UnlockCondition* condition, bool emit) {
    unlockCondition = condition;
    emitEvent = emit;
    if (condition) {
        if (Image* icon = newFeatureIconImage.Get()) icon->SetSprite(condition->iconSptite);
        if (Text* text = unlockedText.Get())
            text->SetText(Utilities::GetLocalizedString(condition->descriptionLocalizedString));
    }
    // A second Init may come while the first routine still runs; it is stopped so that two never
    // drive the same icon and flags.
    if (routine_.IsRunning()) StopRoutine(routine_);
    routineDone_ = false;
    startPending_ = true;
    // Made while the scene is being activated, the panel starts with its enable.
    if (IsActiveAndEnabled()) OnActivated();
}

// Init and the enable both come here. Before Init nothing is pending, so an early enable does
// nothing, and the running test keeps the two callers from starting the routine twice.
void UnlockNewFeaturePanel::OnActivated() {
    // A routine stopped by a disable (the scene's activation can do that) starts again.
    if (!startPending_ || routineDone_ || routine_.IsRunning()) return;
    routine_ = StartRoutine(PanelRoutine());
}

Routine UnlockNewFeaturePanel::PanelRoutine() {
    if (TutorialController* tutorials = TutorialController::CachedInstance())
        tutorials->tutorialShowing = true;
    if (unlockCondition) unlockCondition->SetUnlockPanelShowed(true);
    canClose = false;
    Show(ribbon.Get(), false);
    Text* text = unlockedText.Get();
    Show(text ? text->GetGameObject() : nullptr, false);
    Image* icon = newFeatureIconImage.Get();
    if (icon) {
        icon->GetGameObject()->SetActive(true);
        icon->color = kDarkIcon;
    }
    if (SkeletonGraphic* s = unlockSkeleton.Get()) s->SetAnimation(0, "vibrate", false);
    // Real-time waits keep the panel going while the game is paused.
    co_await WaitForSecondsRealtime(kVibrateSeconds);

    if (SkeletonGraphic* s = unlockSkeleton.Get()) s->SetAnimation(0, "unlock", false);
    const Vector3 punch{0.2f, 0.2f, 0.2f};
    // The objects are fetched again after the wait, as they may have been destroyed during it;
    // pointers taken earlier must not be reused here.
    if (Image* live = newFeatureIconImage.Get()) {
        live->color = Color::White();
        Tween::PunchScale(live->GetTransform(), punch, kPunchSeconds, 7, 1)
            .SetUpdate(true)
            .SetTarget(this);
    }
    if (GameObject* r = ribbon.Get()) {
        r->SetActive(true);
        Tween::PunchScale(r->GetTransform(), punch, kPunchSeconds, 7, 1)
            .SetUpdate(true)
            .SetTarget(this);
    }
    if (Text* t = unlockedText.Get()) {
        t->GetGameObject()->SetActive(true);
        Tween::PunchScale(t->GetTransform(), punch, kPunchSeconds, 7, 1)
            .SetUpdate(true)
            .SetTarget(this);
    }
    // Opened before the second wait, so a tap counts from about 0.87 s, while the unlock animation
    // still plays.
    canClose = true;
    co_await WaitForSecondsRealtime(kUnlockSeconds);
    if (SkeletonGraphic* s = unlockSkeleton.Get()) s->SetAnimation(0, "idle", true);
    routineDone_ = true;
}

void UnlockNewFeaturePanel::Tick() {
    if (canClose && Input::PointerDown()) Close();
}

void UnlockNewFeaturePanel::Close() {
    if (!canClose) return;
    canClose = false;
    // The flight's end may come after the panel is destroyed, so the callback holds a Ref and not
    // `this`. It looks the panel up again after the event, since a listener may have destroyed it.
    Ref<UnlockNewFeaturePanel> self(this);
    auto finish = [self] {
        UnlockNewFeaturePanel* live = self.Get();
        if (!live) return;
        if (Image* icon = live->newFeatureIconImage.Get()) icon->GetGameObject()->SetActive(false);
        if (TutorialController* tutorials = TutorialController::CachedInstance())
            tutorials->tutorialShowing = false;
        EventBus::Emit("OnHideUnlockNewFeaturePanel");
        if (UnlockNewFeaturePanel* still = self.Get()) still->GetGameObject()->SetActive(false);
    };
    Image* icon = newFeatureIconImage.Get();
    if (!icon) {
        finish();
        return;
    }
    // The icon flies to the bar button of the screen that opened.
    const GameStateController* states = GameStateController::CachedInstance();
    // `stateId` indexes the bar's buttons. No condition gives -1, and with 5 buttons an id of 5 is
    // refused too; the icon then shrinks where it is.
    const int stateId = unlockCondition ? unlockCondition->stateId : -1;
    if (states && stateId >= 0 && stateId < static_cast<int>(states->mainNavigationButtons.size()))
        if (MainNavigationButton* button = states->mainNavigationButtons[stateId].Get())
            if (Image* barIcon = button->iconImage.Get())
                Tween::Move(icon->GetTransform(), barIcon->GetTransform()->Position(), kFlySeconds)
                    .SetEase(Ease::InBack)
                    .SetUpdate(true)
                    .SetTarget(this);
    // `finish` hangs on the shrink and not on the move, because the move exists only when a bar
    // button was found.
    Tween::Scale(icon->GetTransform(), Vector3{0.5f, 0.5f, 0.5f}, kFlySeconds)
        .SetEase(Ease::InBack)
        .SetUpdate(true)
        .SetTarget(this)
        .OnComplete(finish);
}
