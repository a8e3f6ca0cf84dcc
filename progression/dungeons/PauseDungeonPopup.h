// Freezes a dungeon run while open; its end button leaves the run without a result, a log or
// a key taken, and the close resumes it.
#pragma once

#include "battle/popups/PausePopup.h"

class PauseDungeonPopup : public PausePopup {
public:
    Ref<Button> endDungeonButton;

    void OnEndDungeon();

protected:
    void OnCreated() override;
};
