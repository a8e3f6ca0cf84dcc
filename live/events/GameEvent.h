// What the live events that ride on the ordinary battle share: the event's id and gate, its
// button with the countdown to the end of its window, the stored score and first-open flag,
// and the popup the button opens. The milestone and recurring events derive from it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/base/CoreBehaviour.h"
#include "core/popups/BigPopup.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class GameEventPopup;
class UnlockCondition;

// The countdown of an event or of its popup: writes the seconds left into the text once a
// second of real time (neither the time scale nor a pause slows it) and runs `timeUp` when
// none are left. The seconds are counted in `*eventTime`, owned by the routine's behaviour.
Routine EventCountDown(int64_t* eventTime, Ref<Text> timeText, std::function<void()> timeUp);

class GameEvent : public CoreBehaviour {
public:
    // Every stored key of the event begins with it.
    std::string id;
    // Shown only while the event runs.
    Ref<GameObject> eventButton;
    // The countdown on the button.
    Ref<Text> timeText;
    // Seconds left, as the countdown counts them.
    int64_t eventTime = 0;
    RoutineHandle countDownTimeRoutine;

    // The gate that says whether the event runs; null keeps it closed.
    virtual const UnlockCondition* Gate() const = 0;
    bool Unlocked() const;

    // id + "_Score", decimal text; a write while the event is closed is dropped.
    int64_t EventScore() const;
    void SetEventScore(int64_t value);
    // id + "_First_Time_Open_Event_Popup", 1 once the popup was opened; always written.
    bool FirstTimeOpenEventPopup() const;
    void SetFirstTimeOpenEventPopup(bool value);

    // Refreshes the event's presence on the battle screen and restarts its countdown.
    virtual void Init() = 0;
    // The event button: while the event runs, opens its popup and hands it the event.
    virtual void ShowEventPopup();
    void StartCountDownTime();
    void StopCountDownTime();

    // Seconds left of the event's run, computed now.
    virtual int64_t SecondsLeft() const = 0;

protected:
    // The popup template the button opens; null opens nothing.
    virtual const GameEventPopup* PopupTemplate() const = 0;
    // The countdown reached zero: the event leaves the battle screen.
    virtual void OnTimeUp();
    void OnActivated() override;

private:
    bool countDownPending_ = false;
};

// The popup of an event: its main view and how-to-play view, and its own countdown that
// closes it when the event ends.
class GameEventPopup : public BigPopup {
public:
    int64_t eventTime = 0;
    Ref<GameObject> mainUi;
    Ref<GameObject> howToPlayUi;
    Ref<Text> timeText;
    RoutineHandle countDownTimeRoutine;

    // Keeps the event and, while it runs, starts the countdown; the first opening ever shows
    // the explanation (OnFirstOpening) and sets the event's first-open flag.
    virtual void Init(GameEvent* event);
    // Counts the event's time left down; at zero the popup closes itself.
    void StartCountDownTime();
    void StopCountDownTime();
    GameEvent* Event() const { return event_.Get(); }

protected:
    // The explanation's first showing.
    virtual void OnFirstOpening() = 0;
    void OnDestroyed() override;

private:
    Ref<GameEvent> event_;
};
