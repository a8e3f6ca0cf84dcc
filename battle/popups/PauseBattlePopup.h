// Freezes the battle while open. Its end button abandons the battle: the scene reloads without a
// result popup, counters, analytics or rewards.
#pragma once

#include "core/popups/BigPopup.h"
#include "engine/ui/Button.h"

class PauseBattlePopup : public BigPopup {
public:
    Ref<Button> endBattleButton;
    Ref<Button> resumeButton;

    void OnEndBattle();
    bool Ending() const { return ending_; }

protected:
    void OnCreated() override;
    void OnActivated() override;
    void OnDeactivated() override;

private:
    bool ending_ = false;
};
