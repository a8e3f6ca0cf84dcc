/*
 * Ties a temporary demon ally to one chosen melee fighter. Drag check, marker display and drop all
 * pick from the same candidate list, so they agree on who can be a host. The drop spawns the demon
 * at the host's feet, derives its damage from the host's, lowers the damage the host takes for the
 * same duration, and links the two through the host's assist list. Skin, reach, attack speed and
 * the slowing hit are then set on the spawned demon by star.
 */
#include "cards/skill/SkillCardDemonAura.h"

#include <algorithm>

#include "battle/BattleController.h"
#include "battle/units/Ally.h"
#include "battle/units/TargetLife.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "core/utilities/Utilities.h"
#include "engine/animation/Skeleton.h"

// The empty list is turned away first because size() - 1 would wrap around on an unsigned zero.
// Otherwise the star is clamped into the list: with 5 previews, star -1 gives entry 0 and star 7
// gives entry 4.
const PreviewSkillObject* SkillCardDemonAura::PreviewSkillObjectTemplate() const {
    if (previewSkillObjectTemplates.empty()) return nullptr;
    return previewSkillObjectTemplates[std::clamp<size_t>(
        static_cast<size_t>(std::max(0, Star())), 0, previewSkillObjectTemplates.size() - 1)];
}

// An empty string means the card is usable. The base class's complaint takes precedence over the
// ones here.
std::string SkillCardDemonAura::ContentProblem() const {
    if (std::string base = SkillCard::ContentProblem(); !base.empty()) return base;
    if (previewSkillObjectTemplates.size() < 5) return "fewer than 5 previews";
    if (!demonAllyTemplate) return "no demon";
    return "";
}

// Returned as a positive number for the card text; UseSkillCard negates it, so star 2 gives 35
// here and a modifier of -35 on the host.
float SkillCardDemonAura::DamageAdjustment() const {
    const int32_t star = Star();
    return star >= 3 ? 50.0f : star == 2 ? 35.0f : star == 1 ? 20.0f : 10.0f;
}

std::vector<Ally*> SkillCardDemonAura::HostCandidates(const std::vector<Unit*>& allies) {
    std::vector<Ally*> out;
    for (Ally* a : AllyFighters(allies))
        if (a->attackType == CharacterAttackType::Melee && !a->IsImmovableCharacter() &&
            a->IsTargetable())
            out.push_back(a);
    return out;
}

bool SkillCardDemonAura::CanUseSkillCard(const std::vector<Unit*>& allies,
                                         const std::vector<Unit*>& enemies,
                                         const SkillCardButtons& buttons) const {
    return !HostCandidates(allies).empty();
}

// Tests the same list and point lookup as UseSkillCard, so a spot accepted here is judged by the
// same rule at the drop.
bool SkillCardDemonAura::DragCondition(const std::vector<Unit*>& allies,
                                       const std::vector<Unit*>& enemies, Vector3 mousePos) const {
    return AllyUnderPoint(HostCandidates(allies), mousePos) != nullptr;
}

void SkillCardDemonAura::OnDrag(const std::vector<Unit*>& allies, const std::vector<Unit*>& enemies,
                                Vector3 mousePos) const {
    ShowMarkerUnderPoint(HostCandidates(allies), mousePos);
}

// Clears the markers of all current candidates, since the drag may have marked any of them.
void SkillCardDemonAura::OnMouseUp(const std::vector<Unit*>& allies,
                                   const std::vector<Unit*>& enemies, Vector3 mousePos) const {
    HideMarkers(HostCandidates(allies));
}

std::string SkillCardDemonAura::GetEffectLocalizedText() const {
    return EffectText({{"x", Utilities::DefaultNumberText(EffectDuration())},
                       {"a", Utilities::DefaultNumberText(DamageAdjustment())},
                       {"y", DamagePercentString()},
                       {"z", "1"}});
}

// Cuts move speed by 35 percent for 2 seconds, with 0.033 as the floor. Units that are not a
// Character are skipped.
void SkillCardDemonAura::DemonAllyOnAttackEffect(Weapon* weaponAttack, Unit* unitTarget) {
    if (auto* c = dynamic_cast<Character*>(unitTarget))
        c->AddStatTemporaryModifier(&c->moveSpeed, kEffectId, -35, 2, 0.033f, kLargestStat, false,
                                    ModifierType::PercentAdd, 1, nullptr);
}

void SkillCardDemonAura::UseSkillCard(const std::vector<Unit*>& allies,
                                      const std::vector<Unit*>& enemies,
                                      const SkillCardButtons& buttons,
                                      Vector3 mouseUpPosition) const {
    Ally* host = AllyUnderPoint(HostCandidates(allies), mouseUpPosition);
    BattleController* battle = BattleController::Instance();
    if (!host || !battle || !demonAllyTemplate) return;
    // The demon's damage is a share of this figure: a host at 200 with a card value of 40 percent
    // gives each demon weapon 80.
    const float hostDamage = host->MaxWeaponDamage();
    auto* demon = dynamic_cast<Ally*>(demonAllyTemplate->Spawn(
        host->BottomPosition(), battle->charactersTransform.Get(), EffectDuration()));
    // Leaving here, before the host is touched, means a failed spawn gives no damage reduction
    // either.
    if (!demon) return;
    for (auto& w : demon->weapons)
        if (Weapon* weapon = w.Get())
            weapon->damage.ResetBaseValue(hostDamage * DamagePercent() / 100, 0, kLargestStat);
    // A flat change that lasts as long as the demon's spawn time, with -75 as the lower bound.
    host->AddStatTemporaryModifier(&host->damageAdjustment, kEffectId, -DamageAdjustment(),
                                   EffectDuration(), -75, kLargestStat, false, ModifierType::Flat,
                                   1, nullptr);
    auto listed = [host, demon] {
        return std::any_of(host->assistCharacters.begin(), host->assistCharacters.end(),
                           [demon](const Ref<Character>& c) { return c.Get() == demon; });
    };
    // Added only when absent, so the host never lists the same demon twice because of this card.
    if (!listed()) host->assistCharacters.emplace_back(demon);
    // The host's list forgets the demon when it dies, in whichever life the host is then.
    UnitLife hostLife(host);
    // The demon pointer is only compared with the list entries, not dereferenced. The host is
    // reached through its UnitLife, and nothing is erased when that yields null.
    demon->onDie.Add([hostLife, demon] {
        if (auto* h = hostLife.As<Character>()) {
            auto& list = h->assistCharacters;
            list.erase(
                std::remove_if(list.begin(), list.end(),
                               [demon](const Ref<Character>& c) { return c.Get() == demon; }),
                list.end());
        }
    });
    // Skins are looked up by the star number as text, such as "3". A skeleton without that skin
    // keeps its look and pose.
    const int32_t star = Star();
    if (SkeletonAnimation* skeleton = demon->skeletonAnimation.Get())
        if (skeleton->skeletonData && skeleton->skeletonData->HasSkin(std::to_string(star))) {
            skeleton->SetSkin(std::to_string(star));
            skeleton->SetToSetupPose();
        }
    const float reach[] = {0.9f, 0.95f, 1.0f, 1.6f, 1.7f};
    // The clamp keeps the index inside the five entries; star 3 reads 1.6.
    const float r = reach[std::clamp(star, 0, 4)];
    for (auto& w : demon->weapons)
        if (Weapon* weapon = w.Get()) {
            weapon->attackRange.ResetBaseValue(r, 0, kLargestStat);
            // Stars 0 and 1 change only the reach; the faster attacks and the slowing hit below
            // start at star 2.
            if (star < 2) continue;
            weapon->attackSpeed.ResetBaseValue(weapon->attackSpeed.baseValue * 1.5f, 0.2f, 2.5f);
            // The hook calls a static function and captures nothing, so it does not depend on this
            // card object staying alive.
            for (auto& p : weapon->attackPoints)
                if (WeaponAttackPoint* point = p.Get())
                    point->onAttackHit.Add(
                        [](Weapon* wa, Unit* target) { DemonAllyOnAttackEffect(wa, target); });
        }
}
