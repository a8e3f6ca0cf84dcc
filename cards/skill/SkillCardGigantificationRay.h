// Gigantification Ray: dragged onto a fighter of the player's, it grows into a giant for the
// card's seconds: larger and farther-reaching, with an extra health pool whose unspent part heals
// it at the end, slower at star 0; stars remove the slowness, give 10 s of immunity to stun and
// root, more health and damage, splashing and stunning hits, and at star 4 two charges.
#pragma once

#include <map>

#include "cards/skill/SkillCard.h"

class Vfx;
class Weapon;
class WeaponAttackPoint;

class SkillCardGigantificationRay : public SkillCard {
public:
    const Vfx* stunVfxTemplate = nullptr;
    const Vfx* star3HitVfx = nullptr;
    const PreviewSkillObject* previewSkillObjectTemplate = nullptr;

    static constexpr const char* kEffectId = "Skill_Card_Gigantification_Ray";

    const PreviewSkillObject* PreviewSkillObjectTemplate() const override {
        return previewSkillObjectTemplate;
    }
    int32_t StackAmount() const override { return Star() >= 4 ? 2 : 1; }
    float CooldownTime() const override { return 115; }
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

    float EffectDuration() const { return UpgradeValue(); }
    std::string EffectDurationString() const { return ValueText(); }
    // A strike of a giant lands (from star 3: splash and a chance to stun).
    void OnAttackHit(Weapon* weaponAttack, Unit* unitTarget) const;
    // How many of this card's hooks the fighter's attack points hold.
    size_t HookCount(const Character* fighter) const;

private:
    void Hook(Character* target) const;
    void Unhook(Character* target) const;
    // The hook this card put on each attack point, by its token.
    mutable std::map<const WeaponAttackPoint*, uint64_t> hooks_;
};
