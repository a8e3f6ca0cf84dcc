/*
 * Replaces the plain splash with one that depends on the card's star, and does nothing below star
 * 3. completeStun remembers that the star-4 opening strike was spent, until a reset or
 * deactivation clears it.
 */
#include "cards/skill/OnAttackHitEffectDemonAura.h"

#include "battle/units/Character.h"
#include "cards/skill/DemonAuraFireZone.h"
#include "cards/skill/SkillCardDemonAura.h"
#include "engine/core/GameObject.h"

void OnAttackHitEffectDemonAura::Active() {
    const SkillCardDemonAura* card = skillCard;
    if (!card) return;
    const int32_t star = card->Star();
    // Fixed before the splash, so every enemy this strike reaches is treated alike.
    const bool firstAtTop = star >= 4 && !completeStun;
    if (star >= 3)
        SplashEach([this, firstAtTop](Unit* u) {
            if (auto* c = dynamic_cast<Character*>(u); c && firstAtTop)
                c->OnStun(SkillCardDemonAura::kEffectId, 3, stunVfxTemplate, nullptr);
        });
    if (!firstAtTop) return;
    Transform* at = demonAuraFireZoneSpawnTransform.Get();
    if (DemonAuraFireZone* zone = SkillCard::SpawnAtPoint(
            demonAuraFireZoneTemplate, at ? at->Position() : GetTransform()->Position()))
        zone->Init();
    // Set even if no zone could be spawned: the first strike is spent either way.
    completeStun = true;
}

void OnAttackHitEffectDemonAura::ResetToDefault() {
    OnAttackHitAoe::ResetToDefault();
    completeStun = false;
}

void OnAttackHitEffectDemonAura::OnDeactivated() {
    OnAttackHitAoe::OnDeactivated();
    completeStun = false;
}
