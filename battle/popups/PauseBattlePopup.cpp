#include "battle/popups/PauseBattlePopup.h"

#include "battle/popups/ButtonBinding.h"
#include "live/events/MilestoneEventController.h"

void PauseBattlePopup::OnCreated() {
    PausePopup::OnCreated();
    BindClick(endBattleButton, this, &PauseBattlePopup::OnEndBattle);
}

void PauseBattlePopup::OnEndBattle() {
    // Points earned before the battle was left still fly into the milestone events. The
    // popup is gone by then, so the step reaches the reloaded scene's controller itself.
    Leave([] {
        if (MilestoneEventController* milestone = MilestoneEventController::Instance())
            milestone->UpdateEventProgressBars();
    });
}
