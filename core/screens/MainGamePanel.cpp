/*
 * Keeps one panel's screens, sub-tabs and handle in step, with `currentStateId` as the shared
 * index into both lists. A tap goes through OnClickNavigationButton, which checks the unlock rule,
 * swaps the active screen, updates the GameStateController and slides the handle.
 * OnUpdateNavigationBar redraws from `currentStateId` without animation, so a caller sets that
 * index first. The screen at index 0 stands for the panel's own lock.
 */
#include "core/screens/MainGamePanel.h"

#include "core/audio/AudioController.h"
#include "core/screens/GameStateController.h"
#include "core/screens/State.h"
#include "core/unlock/UnlockCondition.h"
#include "core/utilities/Utilities.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

bool MainGamePanel::Unlocked() const {
    if (states.empty() || !states[0]) return false;
    return states[0]->Unlocked();
}

State* MainGamePanel::CurrentState() const {
    if (currentStateId < 0 || static_cast<size_t>(currentStateId) >= states.size()) return nullptr;
    return states[currentStateId].Get();
}

bool MainGamePanel::ScreenUnlocked(size_t index) const {
    return index < states.size() && states[index] && states[index]->Unlocked();
}

// Ends a handle move still running before it sets a new one, since two tweens on one rect would
// pull it to different places when tabs are tapped within 0.2 s. A missing handle or tab skips
// only the marker, not the screen switch.
void MainGamePanel::PointHandleAt(size_t index, bool animate) {
    HandleNavigationButton* handle = handleButton.Get();
    if (!handle || index >= navigationButtons.size() || !navigationButtons[index]) return;
    NavigationButton* tab = navigationButtons[index].Get();
    // The handle and the sub-tabs share a parent row and anchors, so the tab's anchored x is
    // where the handle goes.
    auto* handleRect = handle->GetGameObject()->GetComponent<RectTransform>();
    auto* tabRect = tab->GetGameObject()->GetComponent<RectTransform>();
    if (handleRect && tabRect) {
        const float x = tabRect->AnchoredPosition().x;
        Tween::KillOf(handleRect);
        if (animate)
            Tween::AnchorPosX(handleRect, x, kHandleMoveSeconds).SetUpdate(true);
        else
            handleRect->SetAnchoredPositionX(x);
    }
    if (Text* name = handle->nameText.Get())
        Utilities::SetLocalizedText(name, tab->nameLocalizedString);
    if (Image* icon = handle->iconImage.Get())
        if (Image* tabIcon = tab->iconImage.Get()) icon->SetSprite(tabIcon->sprite);
}

void MainGamePanel::OnUpdateNavigationBar() {
    // Comes before the size check because a panel with a single screen has no sub-tabs to draw but
    // still has to become the current screen.
    if (GameStateController* controller = GAME_STATE()) controller->currentState = CurrentState();
    if (states.size() < 2) return;
    for (size_t i = 0; i < states.size(); ++i) {
        // A locked screen is neither shown nor hidden here; it keeps the active state it had.
        if (!ScreenUnlocked(i)) continue;
        const bool shown = static_cast<int>(i) == currentStateId;
        states[i]->GetGameObject()->SetActive(shown);
        if (shown) PointHandleAt(i, false);
    }
}

void MainGamePanel::OnClickNavigationButton(int id) {
    if (states.size() < 2) return;
    if (AudioController* audio = AUDIO()) audio->PlaySfx(navigationButtonClickSound);
    // Tested after the sound, so a tap on the chosen sub-tab still clicks but changes nothing.
    if (id == currentStateId) return;
    if (id < 0 || static_cast<size_t>(id) >= states.size() || !states[id]) return;
    if (!ScreenUnlocked(static_cast<size_t>(id))) {
        if (UnlockCondition* condition = states[id]->unlockCondition) condition->ShowNotification();
        return;
    }
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i] && static_cast<int>(i) != id) states[i]->GetGameObject()->SetActive(false);
    states[id]->GetGameObject()->SetActive(true);
    if (GameStateController* controller = GAME_STATE()) controller->currentState = states[id].Get();
    PointHandleAt(static_cast<size_t>(id), true);
    currentStateId = id;
}

void MainGamePanel::ShowConditionToUnlockNotification() {
    if (states.empty() || !states[0]) return;
    if (UnlockCondition* condition = states[0]->unlockCondition) condition->ShowNotification();
}
