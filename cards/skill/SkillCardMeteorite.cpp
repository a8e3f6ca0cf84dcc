/*
 * Spawns a fall zone at the drop point, scales it by star and passes it this card through Init;
 * what happens afterwards is up to the zone.
 */
#include "cards/skill/SkillCardMeteorite.h"

#include "cards/skill/MeteoriteFallZone.h"

Vector3 SkillCardMeteorite::Size() const {
    return Star() >= 3 ? Vector3{1.5f, 1.5f, 1.5f} : Vector3{1, 1, 1};
}

void SkillCardMeteorite::UseSkillCard(const std::vector<Unit*>& allies,
                                      const std::vector<Unit*>& enemies,
                                      const SkillCardButtons& buttons,
                                      Vector3 mouseUpPosition) const {
    MeteoriteFallZone* zone = SpawnAtPoint(meteoriteFallZoneTemplate, mouseUpPosition);
    if (!zone) return;
    // The scale is set before Init, so the zone already has its final size when it starts.
    zone->GetTransform()->SetLocalScale(Size());
    zone->Init(this);
}

std::string SkillCardMeteorite::GetEffectLocalizedText() const {
    return EffectText({{"x", DamagePercentString()}, {"y", "1"}});
}
