/*
 * Turns one ally fighter into a giant through timed modifiers on size, health and, by star, speed,
 * damage and damage taken. The health modifier also sets the end of the effect: its callback trims
 * leftover health and removes the hit hooks. Those hooks sit on the target's attack points, with
 * their tokens kept in hooks_ so that they can be taken off again. They are attached at every
 * star, but OnAttackHit does nothing below star 3.
 */
#include "cards/skill/SkillCardGigantificationRay.h"

#include <algorithm>
#include <cmath>

#include "battle/units/Ally.h"
#include "battle/units/TargetLife.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "engine/core/Random.h"

bool SkillCardGigantificationRay::CanUseSkillCard(const std::vector<Unit*>& allies,
                                                  const std::vector<Unit*>& enemies,
                                                  const SkillCardButtons& buttons) const {
    return !AllyFighters(allies).empty();
}

// Any ally fighter under the point will do, with no limit on attack type, and UseSkillCard repeats
// this lookup at the drop.
bool SkillCardGigantificationRay::DragCondition(const std::vector<Unit*>& allies,
                                                const std::vector<Unit*>& enemies,
                                                Vector3 mousePos) const {
    return AllyUnderPoint(AllyFighters(allies), mousePos) != nullptr;
}

void SkillCardGigantificationRay::OnDrag(const std::vector<Unit*>& allies,
                                         const std::vector<Unit*>& enemies,
                                         Vector3 mousePos) const {
    ShowMarkerUnderPoint(AllyFighters(allies), mousePos);
}

void SkillCardGigantificationRay::OnMouseUp(const std::vector<Unit*>& allies,
                                            const std::vector<Unit*>& enemies,
                                            Vector3 mousePos) const {
    HideMarkers(AllyFighters(allies));
}

std::string SkillCardGigantificationRay::GetEffectLocalizedText() const {
    // Apart from the duration, these are fixed star 0 figures: 50 size, 200 health, 30 move speed
    // and 30 attack speed. They repeat the numbers in UseSkillCard, so change both together.
    return EffectText(
        {{"a", "50"}, {"b", EffectDurationString()}, {"c", "200"}, {"d", "30"}, {"e", "30"}});
}

// Stores one token per attack point and overwrites any earlier one. Hooking a point twice without
// Unhook in between would leave the first hook attached with no token to remove it, and strikes
// would run OnAttackHit twice.
void SkillCardGigantificationRay::Hook(Character* target) const {
    for (auto& w : target->weapons)
        if (Weapon* weapon = w.Get())
            for (auto& p : weapon->attackPoints)
                if (WeaponAttackPoint* point = p.Get())
                    hooks_[point] =
                        point->onAttackHit.Add([this](Weapon* wa, Unit* u) { OnAttackHit(wa, u); });
}

// Removes only hooks recorded in hooks_, so other listeners on the same points stay. Calling it on
// a fighter without hooks changes nothing.
void SkillCardGigantificationRay::Unhook(Character* target) const {
    for (auto& w : target->weapons)
        if (Weapon* weapon = w.Get())
            for (auto& p : weapon->attackPoints)
                if (WeaponAttackPoint* point = p.Get()) {
                    auto it = hooks_.find(point);
                    if (it == hooks_.end()) continue;
                    point->onAttackHit.Remove(it->second);
                    hooks_.erase(it);
                }
}

// Counts a point only when its token is recorded and the event still holds it, so a stale record
// alone does not count.
size_t SkillCardGigantificationRay::HookCount(const Character* fighter) const {
    size_t n = 0;
    for (auto& w : fighter->weapons)
        if (Weapon* weapon = w.Get())
            for (auto& p : weapon->attackPoints)
                if (WeaponAttackPoint* point = p.Get())
                    if (auto it = hooks_.find(point);
                        it != hooks_.end() && point->onAttackHit.Contains(it->second))
                        ++n;
    return n;
}

void SkillCardGigantificationRay::UseSkillCard(const std::vector<Unit*>& allies,
                                               const std::vector<Unit*>& enemies,
                                               const SkillCardButtons& buttons,
                                               Vector3 mouseUpPosition) const {
    // The same body collider the drag tested: a drop shown as valid always finds its target.
    Ally* target = AllyUnderPoint(AllyFighters(allies), mouseUpPosition);
    if (!target) return;
    const int32_t star = Star();
    const float d = EffectDuration();
    // Percent added to the size: 50 makes the target one and a half times as large, 100 doubles
    // it.
    const float size = star >= 3 ? 150.0f : star >= 1 ? 100.0f : 50.0f;
    target->ScaleOverTime(kEffectId, size, d, ModifierType::PercentAdd);
    // Helpers linked to the target, such as a demon from Demon Aura, grow with it but get none of
    // the other modifiers.
    for (auto& a : target->assistCharacters)
        if (Character* assist = a.Get())
            assist->ScaleOverTime(kEffectId, size, d, ModifierType::PercentAdd);
    // The end callback holds this life instead of the raw pointer, so it can tell when the fighter
    // it enlarged is gone.
    UnitLife life(target);
    target->AddStatTemporaryModifier(&target->health, kEffectId, star >= 2 ? 350.0f : 200.0f, d, 0,
                                     kLargestStat, true, ModifierType::PercentAdd, 1, [this, life] {
                                         auto* giant = life.As<Character>();
                                         if (!giant) return;
                                         // The leftover pool heals the giant up to, never past, its
                                         // own maximum.
                                         const float max = giant->health.GetCalculatedBaseValue();
                                         // With a maximum of 100 and 180 left, 80 is taken away.
                                         // With 70 left nothing changes, so the end of the effect
                                         // does not top up health.
                                         if (giant->health.GetCurrentValue() > max)
                                             giant->health.ReduceCurrentValue(
                                                 giant->health.GetCurrentValue() - max, 0,
                                                 kLargestStat);
                                         Unhook(giant);
                                     });
    const bool pooled = std::any_of(target->health.temporaryModifiers.begin(),
                                    target->health.temporaryModifiers.end(),
                                    [](const auto& m) { return m && m->id == kEffectId; });
    // A second cast on a fighter that is still a giant drops the earlier hooks here, before Hook
    // further down records new tokens.
    if (pooled) Unhook(target);
    // The slower movement, and the slower attacks in the weapon loop, apply only at star 0.
    if (star == 0)
        target->AddStatTemporaryModifier(&target->moveSpeed, kEffectId, -30, d, 0.033f,
                                         kLargestStat, false, ModifierType::PercentAdd, 1, nullptr);
    if (star >= 2)
        target->AddStatTemporaryModifier(&target->damageAdjustment, kEffectId, -40, d, -75,
                                         kLargestStat, false, ModifierType::Flat, 1, nullptr);
    for (auto& w : target->weapons)
        if (Weapon* weapon = w.Get()) {
            if (star == 0)
                target->AddStatTemporaryModifier(&weapon->attackSpeed, kEffectId, -30, d, 0.2f,
                                                 2.5f, false, ModifierType::PercentAdd, 1, nullptr);
            if (star >= 2)
                target->AddStatTemporaryModifier(&weapon->damage, kEffectId, 75, d, 0, kLargestStat,
                                                 false, ModifierType::PercentAdd, 1, nullptr);
        }
    // Hooks go on last and only on a living target. They come off in the health modifier's
    // callback.
    if (!target->isDeath) Hook(target);
    // Lasts a fixed 10 seconds, whatever the card's duration.
    if (star >= 1) target->OnCrowdControlImmunity(kEffectId, 10, nullptr, nullptr);
}

// Strikes splash half damage around the struck unit, then may stun that unit for 2 seconds. The
// star is checked at each hit, not at the cast.
void SkillCardGigantificationRay::OnAttackHit(Weapon* weaponAttack, Unit* unitTarget) const {
    if (Star() < 3 || !weaponAttack || !unitTarget) return;
    const Vector3 c = unitTarget->CenterPosition();
    // A copy is walked because damage dealt in the loop can kill fighters and change the weapon's
    // own list.
    const std::vector<Unit*> listed = weaponAttack->Enemies();
    for (Unit* u : listed) {
        auto* fighter = dynamic_cast<Character*>(u);
        if (!fighter || u == unitTarget || fighter->isDeath) continue;
        const Vector3 p = fighter->CenterPosition();
        // Distance is measured between centers in x and y only. An enemy 0.3 across and 0.3 up is
        // about 0.42 away and is hit; 0.4 and 0.4 is about 0.57 and is not.
        if (std::hypot(p.x - c.x, p.y - c.y) > 0.5f) continue;
        // Damage is asked for anew for each neighbor, so each carries its own critical flag. A
        // total of 120 deals 60.
        auto [damage, critical] = weaponAttack->GetTotalDamage();
        fighter->TakeDamage(damage * 0.5f, critical);
        if (!fighter->isDeath) fighter->SpawnVfx(star3HitVfx, 0);
    }
    // The strike itself may have killed the target, so death is checked before the roll. Values 0
    // to 24 stun, roughly one hit in four.
    if (auto* target = dynamic_cast<Character*>(unitTarget); target && !target->isDeath)
        if (Random::Range(0, 99) <= 24) target->OnStun(kEffectId, 2, stunVfxTemplate, nullptr);
}
