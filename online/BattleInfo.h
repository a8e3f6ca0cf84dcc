// The battle screen's name label and its stat-bonus labels. Signed out, the name reads "...".
#pragma once

#include <vector>

#include "core/base/Singleton.h"
#include "engine/ui/Text.h"
#include "online/profile/CardStatModifierText.h"

class BattleInfo : public Singleton<BattleInfo> {
public:
    Ref<Text> userName;
    std::vector<CardStatModifierText> cardStatModifierTexts;

    void SetUserName();

protected:
    void OnActivated() override;
};
