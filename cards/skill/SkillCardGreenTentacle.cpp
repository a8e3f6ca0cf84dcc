/*
 * Spawns an ally from a template at the drop point, overwrites its weapon stats with values
 * derived from the card's upgrade and star, then hands it to GreenTentacleLife together with the
 * lifespan.
 */
#include "cards/skill/SkillCardGreenTentacle.h"

#include "battle/BattleController.h"
#include "battle/units/Ally.h"
#include "battle/weapons/Weapon.h"
#include "cards/skill/GreenTentacleLife.h"
#include "core/utilities/Utilities.h"

void SkillCardGreenTentacle::UseSkillCard(const std::vector<Unit*>& allies,
                                          const std::vector<Unit*>& enemies,
                                          const SkillCardButtons& buttons,
                                          Vector3 mouseUpPosition) const {
    BattleController* battle = BattleController::Instance();
    if (!battle || !greenTentacleTemplate) return;
    const float refDamage = ReferenceDamage();
    auto* tentacle = dynamic_cast<Ally*>(
        greenTentacleTemplate->Spawn(mouseUpPosition, battle->charactersTransform.Get(), 0));
    if (!tentacle) return;
    for (auto& w : tentacle->weapons)
        if (Weapon* weapon = w.Get()) {
            // The weapon's own damage is replaced, not scaled: a reference damage of 200 at 150
            // percent gives a base of 300.
            weapon->damage.ResetBaseValue(refDamage * DamagePercent() / 100, 0, kLargestStat);
            // Attack speed, unlike damage, grows from the weapon's own base, so a base of 1
            // becomes 1.5.
            if (Star() >= 1)
                weapon->attackSpeed.ResetBaseValue(weapon->attackSpeed.baseValue * 1.5f, 0.2f,
                                                   2.5f);
        }
    GreenTentacleLife::Start(tentacle, Lifespan(), battle->vfxsTransform.Get());
}

std::string SkillCardGreenTentacle::GetEffectLocalizedText() const {
    return EffectText({{"x", Utilities::DefaultNumberText(Lifespan())},
                       {"y", DamagePercentString()},
                       {"z", "1"}});
}
