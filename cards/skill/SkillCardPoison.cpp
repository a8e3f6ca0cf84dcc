/*
 * Spawns a poison zone at the drop point, scales it by star and passes it this card, from which
 * the zone can read its values.
 */
#include "cards/skill/SkillCardPoison.h"

#include "cards/skill/PoisonZone.h"
#include "core/utilities/Utilities.h"

Vector3 SkillCardPoison::Size() const {
    return Star() >= 1 ? Vector3{1.5f, 1.5f, 1.5f} : Vector3{1, 1, 1};
}

void SkillCardPoison::UseSkillCard(const std::vector<Unit*>& allies,
                                   const std::vector<Unit*>& enemies,
                                   const SkillCardButtons& buttons, Vector3 mouseUpPosition) const {
    PoisonZone* zone = SpawnAtPoint(poisonZoneTemplate, mouseUpPosition);
    if (!zone) return;
    // Scaled before Init, so the zone starts at its final size.
    zone->GetTransform()->SetLocalScale(Size());
    zone->Init(this);
}

std::string SkillCardPoison::GetEffectLocalizedText() const {
    // The 5 and the 1 are literals: a change to the zone's timing has to be repeated here.
    return EffectText({{"x", "5"},
                       {"y", PoisonDamagePercentString()},
                       {"z", "1"},
                       {"w", Utilities::DefaultNumberText(PercentMovementSpeedReduced())}});
}
