#include "battle/popups/PauseBattlePopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/time/TimeController.h"
#include "engine/core/Scene.h"

void PauseBattlePopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(endBattleButton, this, &PauseBattlePopup::OnEndBattle);
    BindClick(resumeButton, static_cast<BigPopup*>(this), &BigPopup::Close);
}

void PauseBattlePopup::OnActivated() {
    BigPopup::OnActivated();
    if (TimeController* clock = TIME_CONTROLLER()) clock->PauseTimeScale();
}

void PauseBattlePopup::OnDeactivated() {
    BigPopup::OnDeactivated();
    if (TimeController* clock = TIME_CONTROLLER()) clock->CalculateTimeScale();
}

void PauseBattlePopup::OnEndBattle() {
    if (isClosing || ending_) return;
    ending_ = true;
    Close();
    if (SceneTransitionController* transition = SCENE_TRANSITION())
        transition->LoadScene("Game");
    else
        SceneManager::LoadScene("Game");
}
