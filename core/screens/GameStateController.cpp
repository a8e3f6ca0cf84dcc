/*
 * Keeps the navigation bar in step with the selected main panel. A button's index in
 * mainNavigationButtons is also its panel id, and currentMainGamePanelId holds the selected one.
 * The bar is refreshed on creation and on each "OnEvolve" event, while clicks change the
 * selection.
 */
#include "core/screens/GameStateController.h"

#include "core/audio/AudioController.h"
#include "core/screens/MainGamePanel.h"
#include "core/screens/MainNavigationButton.h"
#include "engine/events/EventBus.h"
#include "online/chat/OnlineChatPopup.h"

void GameStateController::OnCreated() {
    Singleton<GameStateController>::OnCreated();
    OnUpdateNavigationBar();
    Ref<GameStateController> self(this);
    // The Ref makes an event that arrives after this object is gone do nothing.
    evolveToken_ = EventBus::StartListening("OnEvolve", [self] {
        if (GameStateController* live = self.Get()) live->OnUpdateNavigationBar();
    });
}

void GameStateController::OnDestroyed() {
    if (evolveToken_) EventBus::StopListening("OnEvolve", evolveToken_);
    // Zero means not listening, so a second call would not stop the listener again.
    evolveToken_ = 0;
}

void GameStateController::OnUpdateNavigationBar() {
    for (size_t i = 0; i < mainNavigationButtons.size(); ++i)
        if (MainNavigationButton* button = mainNavigationButtons[i].Get())
            button->SetStatus(static_cast<int>(i) == currentMainGamePanelId);
}

// Switches off the buttons other than the given one, which is left as it is;
// OnClickNavigationButton also switches its target on.
void GameStateController::SetTweenStatusNavigationButtons(int currentButtonId) {
    for (size_t i = 0; i < mainNavigationButtons.size(); ++i)
        if (MainNavigationButton* button = mainNavigationButtons[i].Get())
            if (static_cast<int>(i) != currentButtonId) button->SetTweenStatus(false);
}

void GameStateController::OnClickNavigationButton(int id) {
    if (AudioController* audio = AUDIO()) audio->PlaySfx(navigationButtonClickSound);
    // The id is checked before it is used as an index. The current panel's id, one out of range or
    // an empty slot changes no selection, but the click sound and the closing of the chat still
    // happen.
    if (id != currentMainGamePanelId && id >= 0 &&
        static_cast<size_t>(id) < mainNavigationButtons.size() && mainNavigationButtons[id]) {
        MainNavigationButton* target = mainNavigationButtons[id].Get();
        // With panel 0 current and 2 clicked, an unlocked 2 turns its button on, the others off,
        // and becomes current. A locked 2 leaves 0 current and only shows what unlocks it.
        if (target->PanelUnlocked()) {
            for (size_t i = 0; i < mainNavigationButtons.size(); ++i)
                if (MainNavigationButton* button = mainNavigationButtons[i].Get())
                    button->SetTweenStatus(static_cast<int>(i) == id);
            currentMainGamePanelId = id;
        } else if (MainGamePanel* panel = target->panel.Get()) {
            panel->ShowConditionToUnlockNotification();
        }
    }
    // The chat panel is not a screen of the bar: any use of the bar puts it away.
    if (GameObject* chat = onlineChatState.Get(); chat && chat->ActiveSelf()) {
        // Closed as the panel closes itself, so that it shows its messages again next time.
        if (OnlineChatPopup* panel = chat->GetComponent<OnlineChatPopup>())
            panel->Close();
        else
            chat->SetActive(false);
    }
}
