// Meteorite: dropped on walkable ground, a meteor falls for 1.4 s and its blast hurts every enemy
// fighter in it; from star 2 it stuns, from star 3 it is larger, at star 4 it leaves a fire patch.
#pragma once

#include "cards/skill/SkillCard.h"

class MeteoriteFallZone;
class MeteoriteBurnZone;
class Vfx;

class SkillCardMeteorite : public SkillCard {
public:
    const MeteoriteFallZone* meteoriteFallZoneTemplate = nullptr;
    const MeteoriteBurnZone* meteoriteFireZoneTemplate = nullptr;
    const Vfx* stunVfxTemplate = nullptr;
    const Vfx* burnVfxTemplate = nullptr;
    const PreviewSkillObject* previewSkillObjectTemplate = nullptr;

    static constexpr const char* kEffectId = "Skill_Card_Meteorite";

    const PreviewSkillObject* PreviewSkillObjectTemplate() const override {
        return previewSkillObjectTemplate;
    }
    float CooldownTime() const override { return Star() >= 1 ? 115.0f : 120.0f; }
    Vector3 Size() const override;
    bool DragCondition(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                       Vector3 mousePos) const override {
        return IsWalkablePoint(mousePos);
    }
    void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                      const SkillCardButtons& buttons, Vector3 mouseUpPosition) const override;
    std::string GetEffectLocalizedText() const override;

    float DamagePercent() const { return UpgradeValue(); }
    std::string DamagePercentString() const { return ValueText(); }
};
