// The result popup of a won battle: the coins, and the gems the battle gave.
#pragma once

#include "battle/popups/BattleResultPopup.h"

class WinPopup : public BattleResultPopup {
public:
    // Gems to credit; never multiplied.
    int64_t gemsCollected = 0;

protected:
    bool IsWin() const override { return true; }
    std::string CreditPlacement() const override { return "win_popup"; }
    std::string X2Placement() const override { return "win_collect_x2_coin"; }
    std::string X3Placement() const override { return "win_collect_x3_coin"; }
    void TakeBattleRewards(const BattleState* screen) override;
    void CreditExtras(Transform* from) override;
};
