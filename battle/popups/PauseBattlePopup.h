// Freezes the battle while open. Its end button abandons the battle: the scene reloads without a
// result popup, counters, analytics or rewards.
#pragma once

#include "battle/popups/PausePopup.h"

class PauseBattlePopup : public PausePopup {
public:
    Ref<Button> endBattleButton;

    void OnEndBattle();

protected:
    void OnCreated() override;
};
