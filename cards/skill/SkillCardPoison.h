// Poison: dropped on walkable ground, a cloud for 5 s slows and poisons every enemy fighter that
// walks in; stars make it larger, raise the damage taken inside, deepen the slow and, at star
// 4, turn poisoned enemies that die into poison bugs that fight for the player.
#pragma once

#include "cards/skill/SkillCard.h"

class PoisonZone;
class PoisonBugExplosion;
class Vfx;

class SkillCardPoison : public SkillCard {
public:
    const PoisonZone* poisonZoneTemplate = nullptr;
    const PoisonBugExplosion* poisonBugExplosion = nullptr;
    const Vfx* poisonVfxTemplate = nullptr;
    const Ally* poisonBugTemplate = nullptr;
    const PreviewSkillObject* previewSkillObjectTemplate = nullptr;

    static constexpr const char* kEffectId = "Skill_Card_Poison_Poison_Zone";

    const PreviewSkillObject* PreviewSkillObjectTemplate() const override {
        return previewSkillObjectTemplate;
    }
    float CooldownTime() const override { return 50; }
    Vector3 Size() const override;
    bool DragCondition(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                       Vector3 mousePos) const override {
        return IsWalkablePoint(mousePos);
    }
    void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                      const SkillCardButtons& buttons, Vector3 mouseUpPosition) const override;
    std::string GetEffectLocalizedText() const override;

    float PoisonDamagePercent() const { return UpgradeValue(); }
    std::string PoisonDamagePercentString() const { return ValueText(); }
    float PercentMovementSpeedReduced() const { return Star() >= 3 ? 35.0f : 20.0f; }
};
