/*
 * Shows and hides the age bubble, and fills the difficulty labels. Open switches the object on,
 * blocks the button and starts a wait, after which Tick lets a tap call Close; Close starts a
 * second wait that frees the button and switches the object off.
 */
#include "battle/popups/AgeInformationPopup.h"

#include "battle/BattleController.h"
#include "battle/campaign/Timeline.h"
#include "core/utilities/Utilities.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"

void AgeInformationPopup::Open(const Age& age) {
    // Switched on before anything else, since the routine started at the end runs on this object.
    GetGameObject()->SetActive(true);
    if (Button* b = button.Get()) b->interactable = false;
    canClose = false;
    Init(age);
    if (Animator* a = animator.Get()) a->SetTrigger("OnOpen");
    StartRoutine(AllowCloseLater());
}

void AgeInformationPopup::Init(const Age& age) {
    // Both labels show the age's terms, whatever they showed before.
    if (Text* t = ageNameText.Get()) t->SetTerm(age.ageNameLocalizedString);
    if (Text* t = ageDescriptionText.Get()) t->SetTerm(age.ageInformationLocalizedString);
}

Routine AgeInformationPopup::AllowCloseLater() {
    // Real time, so the wait also ends while game time is paused.
    co_await WaitForSecondsRealtime(kAnimationSeconds);
    canClose = true;
}

void AgeInformationPopup::Tick() {
    if (Input::PointerDown() && canClose) Close();
}

void AgeInformationPopup::Close() {
    // Cleared at once, so a second tap during the closing animation does not start another close.
    canClose = false;
    if (Animator* a = animator.Get()) a->SetTrigger("OnClose");
    StartRoutine(DeactivateLater());
}

Routine AgeInformationPopup::DeactivateLater() {
    co_await WaitForSecondsRealtime(kAnimationSeconds);
    if (Button* b = button.Get()) b->interactable = true;
    GetGameObject()->SetActive(false);
}

void DifficultInfor::SetDifficultiesLocalize() {
    BattleController* battle = BATTLE();
    // Set before the tier check, so this label is updated even when the tier has no name.
    if (Text* t = battleIdText.Get()) t->SetText(battle->GetDifficultyText());
    const int tier = battle->GetBattleDifficultyIndex();
    // No tiers (or fewer terms than tiers) leave the name as it is rather than reading past
    // the list.
    if (tier < 0 || static_cast<size_t>(tier) >= listDifficulties.size()) {
        Log::Warning("difficulty label: no name for tier {}", tier);
        return;
    }
    if (Text* t = difficultText.Get())
        t->SetText(Utilities::GetLocalizedString(listDifficulties[tier]));
}
