/*
 * Runs the countdown of a live event in two places, on its battle screen button and in its open
 * popup, each with its own seconds taken afresh from SecondsLeft. ShowEventPopup hands the event
 * to the popup, whose Init starts the second count. An event told to count while inactive only
 * notes it, and OnActivated begins the count later. At zero the event hides its button and the
 * popup closes itself.
 */
#include "live/events/GameEvent.h"

#include "core/data/DataController.h"
#include "core/data/StoredValues.h"
#include "core/popups/PopupController.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/core/GameObject.h"

Routine EventCountDown(int64_t* eventTime, Ref<Text> timeText, std::function<void()> timeUp) {
    while (*eventTime > 0) {
        DataController* data = DataController::Instance();
        // With 3 seconds left the text reads 3, 2, 1, and timeUp runs a second after the 1. A
        // missing text or DataController skips only the writing; the second is still counted.
        if (Text* t = timeText.Get(); t && data) t->SetText(data->FormatTimeSecond(*eventTime));
        *eventTime -= 1;
        co_await WaitForSecondsRealtime(1);
    }
    if (timeUp) timeUp();
}

bool GameEvent::Unlocked() const {
    const UnlockCondition* gate = Gate();
    return gate && gate->Unlocked();
}

int64_t GameEvent::EventScore() const {
    return StoredValues::GetInt64(id + "_Score", 0);
}

void GameEvent::SetEventScore(int64_t value) {
    if (Unlocked()) StoredValues::SetInt64(id + "_Score", value);
}

bool GameEvent::FirstTimeOpenEventPopup() const {
    return StoredValues::GetIntBool(id + "_First_Time_Open_Event_Popup", false);
}

void GameEvent::SetFirstTimeOpenEventPopup(bool value) {
    StoredValues::SetIntBool(id + "_First_Time_Open_Event_Popup", value);
}

void GameEvent::ShowEventPopup() {
    if (!Unlocked()) return;
    PopupController* popups = POPUP();
    const GameEventPopup* popupTemplate = PopupTemplate();
    if (!popups || !popupTemplate) return;
    if (auto* popup = popups->ShowPopup(popupTemplate)) popup->Init(this);
}

void GameEvent::StartCountDownTime() {
    // Two routines on the same eventTime would take two seconds off it every second, so the old
    // one ends first.
    StopCountDownTime();
    eventTime = SecondsLeft();
    if (!IsActiveAndEnabled()) {
        // The screen is being shown and this event with it: the count starts once the event
        // is up. An event already over leaves at once.
        countDownPending_ = eventTime > 0;
        if (eventTime <= 0) OnTimeUp();
        return;
    }
    countDownPending_ = false;
    // The callback holds a Ref rather than `this`, so a count that outlives the event ends without
    // touching it.
    Ref<GameEvent> self(this);
    countDownTimeRoutine = StartRoutine(EventCountDown(&eventTime, timeText, [self] {
        if (GameEvent* live = self.Get()) live->OnTimeUp();
    }));
}

void GameEvent::StopCountDownTime() {
    countDownPending_ = false;
    StopRoutine(countDownTimeRoutine);
}

void GameEvent::OnActivated() {
    CoreBehaviour::OnActivated();
    // The restart reads SecondsLeft again, so the time spent inactive is already taken off.
    if (countDownPending_) StartCountDownTime();
}

void GameEvent::OnTimeUp() {
    countDownTimeRoutine.Reset();
    if (GameObject* button = eventButton.Get()) button->SetActive(false);
}

void GameEventPopup::Init(GameEvent* event) {
    event_.Reset(event);
    if (!event) return;
    if (event->Unlocked()) StartCountDownTime();
    if (!event->FirstTimeOpenEventPopup()) {
        OnFirstOpening();
        event->SetFirstTimeOpenEventPopup(true);
    }
}

void GameEventPopup::StartCountDownTime() {
    StopCountDownTime();
    GameEvent* event = event_.Get();
    if (!event || !IsActiveAndEnabled()) return;
    eventTime = event->SecondsLeft();
    Ref<GameEventPopup> self(this);
    countDownTimeRoutine = StartRoutine(EventCountDown(&eventTime, timeText, [self] {
        if (GameEventPopup* live = self.Get()) {
            live->countDownTimeRoutine.Reset();
            live->Close();
        }
    }));
}

void GameEventPopup::StopCountDownTime() {
    StopRoutine(countDownTimeRoutine);
}

void GameEventPopup::OnDestroyed() {
    StopCountDownTime();
    BigPopup::OnDestroyed();
}
