/*
 * Listens to the hits of allies to stack attack speed and, for melee fighters, to summon a spirit.
 * A fighter has one living spirit at a time; a further summon only grants that spirit one more
 * attack. The spirit appears while disabled, fights until its completed attack animations have
 * used up the count, then vanishes and dies. The record lists link fighters, spirits and remaining
 * attacks, and both the hit and death handlers edit them. Death handlers match by IsLifeOf,
 * because the unit is already marked dead when they run.
 */
#include "cards/support/SupportCardSutando.h"

#include <algorithm>

#include "battle/BattleController.h"
#include "battle/units/Ally.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "cards/support/SupportCardChance.h"
#include "cards/support/SupportCardSpawn.h"
#include "engine/animation/Skeleton.h"

namespace {
// Drops entries whose unit no longer resolves to a live one; lifeOf picks which unit of an entry
// decides.
template <class Entry>
void Prune(std::vector<Entry>& entries, auto lifeOf) {
    std::erase_if(entries, [&](const Entry& e) { return !lifeOf(e).Get(); });
}

bool Alive(const Unit* unit) {
    return unit && !unit->isDeath;
}
}  // namespace

void SupportCardSutando::ResetBeforeStartBattle() {
    sutandoAttackSpeedStacks.clear();
    sutandoInstances.clear();
    sutandoRemainingAttacks.clear();
    hitHooks_.clear();
}

void SupportCardSutando::Init(Unit* targetUnit, const std::vector<Unit*>&,
                              const std::vector<Unit*>&) {
    auto* ally = dynamic_cast<Ally*>(targetUnit);
    // Spirits are recognized by the template's id. Hooked like fighters, they would gather stacks
    // and could summon spirits of their own.
    if (!ally || (sutandoTemplate && ally->id == sutandoTemplate->id)) return;
    Prune(hitHooks_, [](const HitHooks& h) -> const UnitLife& { return h.fighter; });
    // Each token is kept beside its attack point so that OnAllyDie can remove exactly these
    // handlers. If they stayed on a pooled fighter, its next Init would add a second set and every
    // hit would count twice.
    HitHooks hooks{UnitLife(ally), {}};
    for (const Ref<Weapon>& w : ally->weapons)
        if (Weapon* weapon = w.Get())
            for (const Ref<WeaponAttackPoint>& p : weapon->attackPoints)
                if (WeaponAttackPoint* point = p.Get())
                    hooks.tokens.emplace_back(
                        point, point->onAttackHit.Add([this](Weapon* hit, Unit* target) {
                            OnAllyAttackHit(hit, target);
                        }));
    hitHooks_.push_back(std::move(hooks));
    Ref<Ally> fighter(ally);
    ally->onDie.Add([this, fighter] {
        if (Ally* a = fighter.Get()) OnAllyDie(a);
    });
}

int32_t SupportCardSutando::StacksOf(const Ally* ally) const {
    for (const FighterStacks& e : sutandoAttackSpeedStacks)
        if (e.fighter.Is(ally)) return e.stacks;
    return 0;
}

Ally* SupportCardSutando::SpiritOf(const Ally* ally) const {
    for (const FighterSpirit& e : sutandoInstances)
        if (e.fighter.Is(ally)) return e.spirit.As<Ally>();
    return nullptr;
}

// Points into the vector, so use the result before anything is added to or erased from it.
int32_t* SupportCardSutando::RemainingEntry(const Ally* spirit) {
    for (SpiritAttacks& e : sutandoRemainingAttacks)
        if (e.spirit.Is(spirit)) return &e.remaining;
    return nullptr;
}

int32_t SupportCardSutando::RemainingAttacksOf(const Ally* spirit) const {
    for (const SpiritAttacks& e : sutandoRemainingAttacks)
        if (e.spirit.Is(spirit)) return e.remaining;
    return 0;
}

void SupportCardSutando::OnAllyAttackHit(Weapon* weapon, Unit* unitTarget) {
    auto* fighter = weapon ? dynamic_cast<Ally*>(weapon->CharacterAttack()) : nullptr;
    if (!fighter || !unitTarget || !Alive(fighter)) return;
    // Must run before the search below: erasing entries afterwards would invalidate the iterator
    // that is used to update the stacks.
    Prune(sutandoAttackSpeedStacks,
          [](const FighterStacks& e) -> const UnitLife& { return e.fighter; });
    auto it = std::find_if(sutandoAttackSpeedStacks.begin(), sutandoAttackSpeedStacks.end(),
                           [fighter](const FighterStacks& e) { return e.fighter.Is(fighter); });
    int32_t stacks = it == sutandoAttackSpeedStacks.end() ? 0 : it->stacks;
    // The count belongs to the fighter, not the weapon: with a limit of 5, three hits of one
    // weapon and two of another fill it. Beyond the limit no further modifier is added.
    if (stacks < maxBuffAttackSpeedStacks) {
        fighter->AddStatTemporaryModifier(&weapon->attackSpeed, kAttackSpeedId, 5, kLargestStat,
                                          0.2f, 2.5f, false, ModifierType::PercentAdd,
                                          maxBuffAttackSpeedStacks, {});
        stacks = std::min(stacks + 1, maxBuffAttackSpeedStacks);
        if (it == sutandoAttackSpeedStacks.end())
            sutandoAttackSpeedStacks.push_back({UnitLife(fighter), stacks});
        else
            it->stacks = stacks;
    }
    if (fighter->attackType != CharacterAttackType::Melee) return;
    // Uses the count that includes this hit. With the defaults, hits one to four roll at 10
    // percent, and the fifth already rolls at 30.
    const int32_t chance =
        stacks < maxBuffAttackSpeedStacks ? DefaultEffectChance : fullStackEffectChance;
    if (SupportCardChance::FloatRoll(static_cast<float>(chance))) SummonSutando(fighter);
}

void SupportCardSutando::SummonSutando(Ally* ally) {
    if (!ally) return;
    Prune(sutandoInstances, [](const FighterSpirit& e) -> const UnitLife& { return e.fighter; });
    Prune(sutandoRemainingAttacks,
          [](const SpiritAttacks& e) -> const UnitLife& { return e.spirit; });
    // A living spirit is extended instead of doubled: with 1 attack left, another summon makes it
    // 2.
    if (Ally* spirit = SpiritOf(ally); Alive(spirit)) {
        if (int32_t* left = RemainingEntry(spirit))
            *left += 1;
        else
            sutandoRemainingAttacks.push_back({UnitLife(spirit), 1});
        return;
    }
    if (!sutandoTemplate) return;
    auto* spirit = SpawnAs<Ally>(sutandoTemplate, ally->BottomPosition(),
                                 SupportCardSpawn::CharactersParent(), 0);
    if (!spirit) return;
    // Taken once at the summon: a best damage of 80 gives each spirit weapon a base of 20, and
    // later changes to the fighter don't alter it.
    const float damage = 0.25f * ally->MaxWeaponDamage();
    for (const Ref<Weapon>& w : spirit->weapons)
        if (Weapon* weapon = w.Get()) weapon->damage.ResetBaseValue(damage, 0, kLargestStat);
    auto& assists = ally->assistCharacters;
    // A pooled object may already stand in the list from before, so it is added only when absent.
    if (std::none_of(assists.begin(), assists.end(),
                     [spirit](const Ref<Character>& c) { return c.Get() == spirit; }))
        assists.emplace_back(spirit);
    // SpiritOf returns the first match, so an older entry of this fighter would hide the new
    // spirit.
    std::erase_if(sutandoInstances, [ally](const FighterSpirit& e) { return e.fighter.Is(ally); });
    sutandoInstances.push_back({UnitLife(ally), UnitLife(spirit)});
    sutandoRemainingAttacks.push_back({UnitLife(spirit), 1});
    Ref<Ally> owner(ally);
    Ref<Ally> spiritRef(spirit);
    UnitLife spiritLife(spirit);
    uint64_t completeToken = 0;
    Ref<SkeletonAnimation> skeleton(spirit->skeletonAnimation.Get());
    // Subscribed before the death handler below, which captures the token by value. The name check
    // is needed because the appear and idle animations complete too, and only attacks may use up
    // the count.
    if (SkeletonAnimation* s = skeleton.Get())
        completeToken = s->state.onComplete.Add([this, spiritLife](TrackEntry* entry) {
            auto* live = spiritLife.As<Ally>();
            Weapon* weapon = live ? live->currentWeapon.Get() : nullptr;
            if (entry && weapon && entry->AnimationName() == weapon->attackAnimationName)
                OnSutandoAttackComplete(live);
        });
    spirit->onDie.Add([this, owner, spiritRef, spiritLife, skeleton, completeToken] {
        // The spirit's pooled object keeps its skeleton: the next life starts unsubscribed.
        if (SkeletonAnimation* s = skeleton.Get()) s->state.onComplete.Remove(completeToken);
        // Marked dead already: found by its life. Left in its owner's list, the pooled object
        // would follow that owner and die with it in whatever life it has next.
        Ally* dying = spiritRef.Get();
        if (!dying || !spiritLife.IsLifeOf(dying)) return;
        if (Ally* a = owner.Get())
            std::erase_if(a->assistCharacters, [dying](const Ref<Character>& c) {
                return !c.Get() || c.Get() == dying;
            });
        std::erase_if(sutandoInstances,
                      [dying](const FighterSpirit& e) { return e.spirit.IsLifeOf(dying); });
        std::erase_if(sutandoRemainingAttacks,
                      [dying](const SpiritAttacks& e) { return e.spirit.IsLifeOf(dying); });
    });
    StartSutandoSequence(spirit);
}

void SupportCardSutando::StartSutandoSequence(Ally* sutando) {
    BattleController* battle = BattleController::CachedInstance();
    // These checks come before the spirit is disabled, since only the routine enables it again.
    if (!battle || !Alive(sutando) || !battle->IsActiveAndEnabled()) return;
    sutando->SetEnabled(false);
    sutando->SetAnimation(0, "appear", false);
    battle->StartRoutine(SutandoSequence(this, UnitLife(sutando)));
}

// Holds the spirit as a UnitLife and resolves it again after the wait, because it may have died or
// been reused meanwhile.
Routine SupportCardSutando::SutandoSequence(SupportCardSutando* card, UnitLife spirit) {
    co_await WaitForSeconds(kAppearSeconds);
    auto* live = spirit.As<Ally>();
    if (!Alive(live)) co_return;
    live->SetAnimation(0, "idle", true);
    live->SetEnabled(true);
    if (BattleController* battle = BattleController::CachedInstance())
        battle->StartRoutine(WaitForSutandoAttacksComplete(card, spirit));
}

Routine SupportCardSutando::WaitForSutandoAttacksComplete(SupportCardSutando* card,
                                                          UnitLife spirit) {
    while (true) {
        auto* live = spirit.As<Ally>();
        // Polled every frame. A spirit without a record reads as 0 attacks, so erasing its record
        // also ends the wait.
        if (!Alive(live) || card->RemainingAttacksOf(live) <= 0) break;
        co_await NextFrame();
    }
    auto* live = spirit.As<Ally>();
    if (!Alive(live)) co_return;
    live->SetEnabled(false);
    live->SetAnimation(0, "disappear", false);
    co_await WaitForSeconds(kDisappearSeconds);
    if ((live = spirit.As<Ally>())) {
        // Enabled again before dying, so the object does not go out of this life still switched
        // off.
        live->SetEnabled(true);
        live->Die();
    }
}

void SupportCardSutando::OnSutandoAttackComplete(Ally* sutando) {
    if (!Alive(sutando)) return;
    // Floored at 0, because an extra attack may complete before the waiting routine looks again.
    // At -1, a later summon's extra attack would only bring the count back to 0.
    if (int32_t* left = RemainingEntry(sutando)) *left = std::max(0, *left - 1);
}

void SupportCardSutando::OnAllyDie(Ally* ally) {
    // Run from the fighter's death handlers, once it is marked dead: its records are found by
    // its life.
    std::erase_if(sutandoAttackSpeedStacks, [ally](const FighterStacks& e) {
        return e.fighter.IsLifeOf(ally) || !e.fighter.Get();
    });
    // Looked up before the entries are erased below, which would lose the link from fighter to
    // spirit.
    Ally* spirit = nullptr;
    for (const FighterSpirit& e : sutandoInstances)
        if (e.fighter.IsLifeOf(ally)) spirit = e.spirit.As<Ally>();
    if (spirit)
        std::erase_if(sutandoRemainingAttacks,
                      [spirit](const SpiritAttacks& e) { return e.spirit.IsLifeOf(spirit); });
    std::erase_if(sutandoInstances,
                  [ally](const FighterSpirit& e) { return e.fighter.IsLifeOf(ally); });
    // Called only after the list work above is finished: the spirit's own death handler erases
    // from the same lists, which must not happen in the middle of a pass over them.
    if (spirit) spirit->Die();
    // Handlers are removed before their entry goes, as the tokens live in it. Erasing yields the
    // next entry, so the iterator advances only on a mismatch.
    for (auto it = hitHooks_.begin(); it != hitHooks_.end();) {
        if (!it->fighter.IsLifeOf(ally)) {
            ++it;
            continue;
        }
        for (auto& [point, token] : it->tokens)
            if (auto* p = dynamic_cast<WeaponAttackPoint*>(point.Get()))
                p->onAttackHit.Remove(token);
        it = hitHooks_.erase(it);
    }
}
