// Demon Aura: dragged onto a melee fighter of the player's (the host), a demon ally springs up at
// its feet and fights beside it with a share of the host's damage while the host takes less;
// stars lengthen its life, speed it up, make its hits slow, splash and, at star 4, stun the
// first time and leave a fire zone.
#pragma once

#include "cards/skill/SkillCard.h"

class Weapon;

class SkillCardDemonAura : public SkillCard {
public:
    // One per star.
    std::vector<const PreviewSkillObject*> previewSkillObjectTemplates;
    const Ally* demonAllyTemplate = nullptr;

    static constexpr const char* kEffectId = "Skill_Card_Demon_Aura";

    const PreviewSkillObject* PreviewSkillObjectTemplate() const override;
    float CooldownTime() const override { return 90; }
    bool CanUseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                         const SkillCardButtons& buttons) const override;
    bool DragCondition(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                       Vector3 mousePos) const override;
    void OnDrag(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                Vector3 mousePos) const override;
    void OnMouseUp(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                   Vector3 mousePos) const override;
    void UseSkillCard(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                      const SkillCardButtons& buttons, Vector3 mouseUpPosition) const override;
    std::string GetEffectLocalizedText() const override;
    std::string ContentProblem() const override;

    float EffectDuration() const { return Star() >= 1 ? 30.0f : 15.0f; }
    float DamageAdjustment() const;
    float DamagePercent() const { return UpgradeValue(); }
    std::string DamagePercentString() const { return ValueText(); }
    // Melee, movable, targetable ally fighters.
    static std::vector<Ally*> HostCandidates(const std::vector<Unit*>& allies);
    // The star-2 hook on the demon's strikes: each hit slows its target.
    static void DemonAllyOnAttackEffect(Weapon* weaponAttack, Unit* unitTarget);
};
