// The result popup of a lost battle: coins only.
#pragma once

#include "battle/popups/BattleResultPopup.h"

class LosePopup : public BattleResultPopup {
protected:
    bool IsWin() const override { return false; }
    std::string CreditPlacement() const override { return "lose_popup"; }
    std::string X2Placement() const override { return "lose_collect_x2_coin"; }
    std::string X3Placement() const override { return "lose_collect_x3_coin"; }
};
