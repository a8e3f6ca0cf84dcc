/*
 * Adds to the pause popup a button that leaves the run through Leave.
 */
#include "progression/dungeons/PauseDungeonPopup.h"

#include "battle/popups/ButtonBinding.h"

void PauseDungeonPopup::OnCreated() {
    PausePopup::OnCreated();
    BindClick(endDungeonButton, this, &PauseDungeonPopup::OnEndDungeon);
}

void PauseDungeonPopup::OnEndDungeon() {
    Leave();
}
