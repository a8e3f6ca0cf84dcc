/*
 * Slows and poisons enemies that enter, and takes this back when they leave or the cloud ends.
 * Each poisoned enemy also gets a death handler, recorded in dieActions_ with its life and token
 * so that it can be removed again. If the enemy dies with this cloud's poison still running and
 * the card is at star 4, the handler spawns an allied bug, whose own death sets off an explosion.
 */
#include "cards/skill/PoisonZone.h"

#include <algorithm>

#include "battle/BattleController.h"
#include "battle/units/Ally.h"
#include "battle/units/Enemy.h"
#include "cards/skill/PoisonBugExplosion.h"
#include "cards/skill/SkillCardPoison.h"
#include "engine/core/GameObject.h"

void PoisonZone::Init(const SkillCardPoison* card) {
    skillCardPoison = card;
    // Kept for the cloud's whole life: if the card's star changed meanwhile, removal would no
    // longer match what was added.
    star_ = card ? card->Star() : 0;
    if (IsActiveAndEnabled()) StartRoutine(DestroyRoutine());
}

void PoisonZone::OnAreaEnter(Collider2D* collider) {
    const SkillCardPoison* card = skillCardPoison;
    auto* enemy = dynamic_cast<Enemy*>(BottomUnit(collider));
    if (!card || !enemy || enemy->isDeath) return;
    const char* id = SkillCardPoison::kEffectId;
    enemy->moveSpeed.AddTemporaryModifier(id, -card->PercentMovementSpeedReduced(), 0, 0.033f,
                                          kLargestStat, false, ModifierType::PercentAdd, 1);
    if (star_ >= 2)
        enemy->damageAdjustment.AddTemporaryModifier(id, 10, 0, -75, kLargestStat, false,
                                                     ModifierType::Flat, 1);
    // Reference damage 100 at 30 percent gives 30 a tick.
    RoutineHandle h = enemy->OnTakeDamageOverTime(
        id, 1, 5, card->poisonVfxTemplate,
        SkillCard::ReferenceDamage() * card->PoisonDamagePercent() / 100, false);
    // The first tick may have killed it: nothing more to hook on this life.
    if (enemy->isDeath) return;
    Track(enemy, enemy->takeDamageEffect, h);
    Ref<PoisonZone> self(this);
    // The handler sits on the enemy and may be called when the cloud is gone, so it goes through a
    // Ref and does nothing once that gives null.
    const uint64_t token = enemy->onDie.Add([self, enemy, h] {
        if (PoisonZone* live = self.Get()) live->SpawnPoisonBugAction(enemy, h);
    });
    dieActions_.push_back({UnitLife(enemy), token});
}

void PoisonZone::OnAreaExit(Collider2D* collider) {
    // Leaving is found by the trigger's grandparent, the fighter itself.
    auto* enemy = dynamic_cast<Enemy*>(BottomUnit(collider, true));
    // Dead enemies are released too, as there is no isDeath test here.
    if (enemy) Release(enemy);
}

void PoisonZone::Release(Enemy* enemy) {
    const char* id = SkillCardPoison::kEffectId;
    // Removal goes by effect id, so it must be the one used in OnAreaEnter.
    enemy->moveSpeed.RemoveTemporaryModifier(id, 0.033f, kLargestStat);
    if (star_ >= 2) enemy->damageAdjustment.RemoveTemporaryModifier(id, -75, kLargestStat);
    Untrack(enemy);
    // The token must still be registered on the enemy, so an entry whose handler is already gone
    // is passed over.
    auto it = std::find_if(dieActions_.begin(), dieActions_.end(), [enemy](const DieAction& a) {
        return a.life.Is(enemy) && enemy->onDie.Contains(a.token);
    });
    // An enemy killed by the first tick never got a hook; its modifiers are removed above all the
    // same.
    if (it == dieActions_.end()) return;
    enemy->onDie.Remove(it->token);
    dieActions_.erase(it);
}

Routine PoisonZone::DestroyRoutine() {
    co_await WaitForSeconds(kLifetime);
    // Every enemy still inside, in this same life, walks out of the cloud as it goes.
    std::vector<DieAction> hooked = std::move(dieActions_);
    // A moved-from vector has no guaranteed content; clearing it makes HookedCount 0 for certain.
    dieActions_.clear();
    for (DieAction& a : hooked)
        if (Enemy* enemy = a.life.As<Enemy>()) {
            const char* id = SkillCardPoison::kEffectId;
            // The same steps as Release without Untrack, since EndAll below deals with the tracked
            // effects together.
            enemy->moveSpeed.RemoveTemporaryModifier(id, 0.033f, kLargestStat);
            if (star_ >= 2) enemy->damageAdjustment.RemoveTemporaryModifier(id, -75, kLargestStat);
            enemy->onDie.Remove(a.token);
        }
    EndAll();
    ::Destroy(GetGameObject());
}

void PoisonZone::SpawnPoisonBugAction(Enemy* enemy, const RoutineHandle& poison) const {
    const SkillCardPoison* card = skillCardPoison;
    // The timer must be the one this cloud started and must still run, so an enemy whose poison
    // has ended leaves no bug.
    if (!card || !SkillCard::HasTimer(enemy->takeDamageEffect, poison) || card->Star() < 4) return;
    BattleController* battle = BattleController::Instance();
    if (!battle || !card->poisonBugTemplate) return;
    auto* bug = dynamic_cast<Ally*>(card->poisonBugTemplate->Spawn(
        enemy->GetTransform()->Position(), battle->charactersTransform.Get(), 0));
    if (!bug) return;
    bug->onDie.Add([card, bug] {
        // The blast goes off at the bug's target if it has one, otherwise where the bug itself
        // stands.
        Vector3 at = bug->attackTo ? bug->attackTo->GetTransform()->Position()
                                   : bug->GetTransform()->Position();
        if (PoisonBugExplosion* boom = SkillCard::SpawnAtPoint(card->poisonBugExplosion, at))
            boom->Init(card);
    });
}
