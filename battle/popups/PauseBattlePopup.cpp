#include "battle/popups/PauseBattlePopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/time/TimeController.h"
#include "engine/core/Scene.h"
#include "live/events/MilestoneEventController.h"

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
    // Points earned before the battle was left still fly into the milestone events. The
    // popup is gone by then, so the step reaches the reloaded scene's controller itself.
    auto afterReload = [] {
        if (MilestoneEventController* milestone = MilestoneEventController::Instance())
            milestone->UpdateEventProgressBars();
    };
    if (SceneTransitionController* transition = SCENE_TRANSITION()) {
        transition->LoadScene("Game", afterReload);
    } else {
        SceneManager::LoadScene("Game");
        afterReload();
    }
}
