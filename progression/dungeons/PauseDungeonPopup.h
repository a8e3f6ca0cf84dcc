// Freezes a dungeon run while open; its end button leaves the run without a result, a log or
// a key taken, and the close resumes it.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class PauseDungeonPopup : public BigPopup {
public:
    Ref<Button> endDungeonButton;
    Ref<Button> resumeButton;

    void OnEndDungeon();

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    bool ending_ = false;
};
