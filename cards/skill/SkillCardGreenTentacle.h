// Green Tentacle: dropped on walkable ground, a tentacle ally rises for 1 s, fights for 15 s
// (20 s from star 3) with a share of the reference damage, sinks for 1.067 s and dies; stars
// speed up its attacks, make its hits splash and, at star 4, give the button two charges.
#pragma once

#include "cards/skill/SkillCard.h"

class SkillCardGreenTentacle : public SkillCard {
public:
    const Ally* greenTentacleTemplate = nullptr;
    const PreviewSkillObject* previewSkillObjectTemplate = nullptr;

    static constexpr float kRiseSeconds = 1;
    static constexpr float kSinkSeconds = 1.067f;

    const PreviewSkillObject* PreviewSkillObjectTemplate() const override {
        return previewSkillObjectTemplate;
    }
    float CooldownTime() const override { return 120; }
    int32_t StackAmount() const override { return Star() >= 4 ? 2 : 1; }
    bool DragCondition(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                       Vector3 mousePos) const override {
        return IsWalkablePoint(mousePos);
    }
    void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                      const SkillCardButtons& buttons, Vector3 mouseUpPosition) const override;
    std::string GetEffectLocalizedText() const override;

    float Lifespan() const { return Star() >= 3 ? 20.0f : 15.0f; }
    float DamagePercent() const { return UpgradeValue(); }
    std::string DamagePercentString() const { return ValueText(); }
};
