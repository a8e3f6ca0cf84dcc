/*
 * Runs one card of the boosters popup, switching between the claim button and the active panel.
 * Init runs at each activation, reads the booster's state and starts the countdown if it runs.
 * When booster time is added or the countdown ends, the card also calls Init on the HUD button so
 * that the icons there follow.
 */
#include "progression/boosters/TimedBoosterCard.h"

#include "battle/popups/ButtonBinding.h"
#include "core/data/DataController.h"
#include "core/modifiers/TimedBoosterStatModifier.h"
#include "core/popups/PopupController.h"
#include "core/utilities/Utilities.h"
#include "engine/core/GameObject.h"
#include "progression/boosters/TimedBooster.h"
#include "progression/boosters/TimedBoosterButton.h"
#include "progression/boosters/TimedBoosterPopups.h"

void TimedBoosterCard::OnCreated() {
    CoreBehaviour::OnCreated();
    BindClick(btnClaim, this, &TimedBoosterCard::ShowUseTimedBoosterPopup);
}

void TimedBoosterCard::Init() {
    if (!timedBooster) return;
    if (timedBooster->IsActive()) {
        // The panel holds the time text, so it is shown before the countdown starts writing to it.
        if (GameObject* o = boosterEnableCard.Get()) o->SetActive(true);
        if (Button* b = btnClaim.Get()) b->GetGameObject()->SetActive(false);
        StartCountDownTime();
    } else {
        if (GameObject* o = boosterEnableCard.Get()) o->SetActive(false);
        if (Button* b = btnClaim.Get()) b->GetGameObject()->SetActive(true);
    }
    // Runs for idle boosters too, so the player sees the bonus before claiming.
    if (Text* t = percentText.Get())
        t->SetText(Utilities::DefaultNumberText(
                       timedBoosterStatModifier ? timedBoosterStatModifier->ValueAtLevel() : 0) +
                   "%");
}

void TimedBoosterCard::StartCountDownTime() {
    StopCountDownTime();
    // The routine needs an active object. A card that is inactive now starts its countdown from
    // Init at its next activation.
    if (IsActiveAndEnabled()) countDownRoutine_ = StartRoutine(CountDown());
}

void TimedBoosterCard::StopCountDownTime() {
    StopRoutine(countDownRoutine_);
}

Routine TimedBoosterCard::CountDown() {
    // Read once, then counted down locally: 90.7 seconds left starts the display at 90.
    packTime = static_cast<int64_t>(timedBooster->GetRemainingTime().TotalSeconds());
    DataController* data = DATA();
    while (packTime > 0) {
        if (Text* t = timeText.Get(); t && data) t->SetText(data->FormatTimeSecond(packTime));
        packTime -= 1;
        co_await WaitForSecondsRealtime(1);
    }
    if (GameObject* o = boosterEnableCard.Get()) o->SetActive(false);
    if (Button* b = btnClaim.Get()) b->GetGameObject()->SetActive(true);
    // The icons read the booster again here. CachedInstance may be null, and then there is no HUD
    // to refresh.
    if (TimedBoosterButton* hud = TimedBoosterButton::CachedInstance()) hud->Init();
}

void TimedBoosterCard::OnActivateBooster(int seconds) {
    if (!timedBooster) return;
    // Comes before the HUD refresh, whose icons read the booster's stored run.
    timedBooster->Activate(seconds);
    if (GameObject* o = boosterEnableCard.Get()) o->SetActive(true);
    if (Button* b = btnClaim.Get()) b->GetGameObject()->SetActive(false);
    if (TimedBoosterButton* hud = TimedBoosterButton::CachedInstance()) hud->Init();
}

void TimedBoosterCard::ShowUseTimedBoosterPopup() {
    PopupController* popups = POPUP();
    if (!popups) return;
    // The popup gets this card along with its tickets, so the options are tied to the booster they
    // were opened from.
    if (auto* popup = popups->ShowPopup(popups->useTimedBoosterPopup))
        popup->SpawnTimedBoosterOptions(timedBoosterTickets, this);
}
