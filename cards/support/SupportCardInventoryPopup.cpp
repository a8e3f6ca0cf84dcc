/*
 * Pauses the game while the popup is active and rebuilds its tiles from the controller's picked
 * cards at each activation.
 */
#include "cards/support/SupportCardInventoryPopup.h"

#include "cards/support/SupportCardController.h"
#include "cards/support/SupportCardUI.h"
#include "core/time/TimeController.h"
#include "engine/core/Transform.h"

void SupportCardInventoryPopup::OnActivated() {
    BigPopup::OnActivated();
    if (TimeController* time = TIME_CONTROLLER()) time->PauseTimeScale();
    ShowInventory();
}

void SupportCardInventoryPopup::OnDeactivated() {
    BigPopup::OnDeactivated();
    // No earlier speed is saved here; the time controller works the scale out again.
    if (TimeController* time = TIME_CONTROLLER()) time->CalculateTimeScale();
}

void SupportCardInventoryPopup::ShowInventory() {
    // OnActivated has paused already; this covers a direct call of this public method. It stands
    // before the checks below, so the pause holds even when no list can be built.
    if (TimeController* time = TIME_CONTROLLER()) time->PauseTimeScale();
    Transform* container = cardContainer.Get();
    SupportCardController* cards = SupportCardController::CachedInstance();
    if (!container || !cardUITemplate || !cards) return;
    // Shown again after being covered: the list is rebuilt, not added to.
    for (GameObject* old : container->GetGameObject()->Children()) Destroy(old);
    if (GameObject* notice = emptyNotice.Get()) notice->SetActive(cards->pickedCards.empty());
    for (SupportCard* card : cards->pickedCards)
        if (SupportCardUI* tile = Instantiate(cardUITemplate, container->GetGameObject()))
            tile->Init(card);
}
