// The survival event's popup, opened from its button on the home screen: the player's event
// coins, the event's pre-battle upgrades paid in them, and the button that starts a run.
#pragma once

#include "core/popups/BigPopup.h"
#include "core/unlock/UnlockCondition.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

class SurvivalEventPopup : public BigPopup {
public:
    Ref<Button> startButton;

    // The start button: the popup closes and the run starts (logged when it cannot).
    void OnStart();

protected:
    void OnCreated() override;
};

// The home screen's entry to the survival event: its button shows once the event's unlock
// condition holds (a number of battles played) and opens the event's popup.
class SurvivalEventButton : public CoreBehaviour {
public:
    UnlockCondition* unlockCondition = nullptr;
    Ref<Button> button;
    const SurvivalEventPopup* popupTemplate = nullptr;

    // Shows the button while the event is unlocked.
    void Init();
    void ShowSurvivalEventPopup();

protected:
    void OnActivated() override { Init(); }
};
