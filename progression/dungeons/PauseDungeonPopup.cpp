#include "progression/dungeons/PauseDungeonPopup.h"

#include "battle/popups/ButtonBinding.h"
#include "core/scenes/SceneTransitionController.h"
#include "core/time/TimeController.h"
#include "engine/core/Scene.h"

void PauseDungeonPopup::OnCreated() {
    BigPopup::OnCreated();
    BindClick(endDungeonButton, this, &PauseDungeonPopup::OnEndDungeon);
    BindClick(resumeButton, static_cast<BigPopup*>(this), &BigPopup::Close);
}

void PauseDungeonPopup::OnActivated() {
    BigPopup::OnActivated();
    if (TimeController* clock = TIME_CONTROLLER()) clock->PauseTimeScale();
}

void PauseDungeonPopup::OnDeactivated() {
    BigPopup::OnDeactivated();
    if (TimeController* clock = TIME_CONTROLLER()) clock->CalculateTimeScale();
}

void PauseDungeonPopup::OnEndDungeon() {
    if (isClosing || ending_) return;
    ending_ = true;
    Close();
    if (SceneTransitionController* transition = SCENE_TRANSITION())
        transition->LoadScene("Game");
    else
        SceneManager::LoadScene("Game");
}
