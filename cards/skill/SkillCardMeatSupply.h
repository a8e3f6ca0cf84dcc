// Meat Supply: sacrifices every ally fighter for part of their food cost, up to a cap; from star
// 3 a figurehead ally stays behind, at star 4 each sacrifice may count one food more.
#pragma once

#include "cards/skill/SkillCard.h"

class SkillCardMeatSupply : public SkillCard {
public:
    const Ally* figureheadTemplate = nullptr;

    float CooldownTime() const override { return Star() >= 1 ? 45.0f : 50.0f; }
    bool CanUseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                         const SkillCardButtons& buttons) const override;
    void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                      const SkillCardButtons& buttons) const override;
    std::string GetEffectLocalizedText() const override;

    float FoodPercentage() const { return UpgradeValue(); }
    std::string FoodPercentageString() const { return ValueText(); }
    int32_t FoodLimit() const { return Star() >= 2 ? 300 : 150; }
};
