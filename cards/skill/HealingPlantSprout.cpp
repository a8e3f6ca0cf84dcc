/*
 * Plays the sprout's three animations in turn while entering allies get a heal-over-time effect.
 * Track keeps each heal's handle, so Untrack on exit or EndAll at the end can stop it.
 */
#include "cards/skill/HealingPlantSprout.h"

#include "battle/units/Ally.h"
#include "cards/skill/SkillCardHeal.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/GameObject.h"

void HealingPlantSprout::Init(const SkillCardHeal* card) {
    skillCardHeal = card;
    if (IsActiveAndEnabled()) StartRoutine(DestroyRoutine());
}

void HealingPlantSprout::Play(const char* name, bool loop) {
    // Without a skeleton the animation is skipped, but the timing and the healing go on.
    if (SkeletonAnimation* s = skeletonAnimation.Get()) s->state.SetAnimation(0, name, loop);
}

Routine HealingPlantSprout::DestroyRoutine() {
    Play("start", false);
    // The three waits, 0.833 + 1.267 + 0.9, make up the 3 s life.
    co_await WaitForSeconds(kStartSeconds);
    Play("idle", true);
    co_await WaitForSeconds(kIdleSeconds);
    Play("end", false);
    co_await WaitForSeconds(kEndSeconds);
    EndAll();
    ::Destroy(GetGameObject());
}

void HealingPlantSprout::OnAreaEnter(Collider2D* collider) {
    auto* ally = dynamic_cast<Ally*>(BottomUnit(collider));
    if (!ally || ally->isDeath || !skillCardHeal) return;
    // A maximum health of 200 gives 6 a second.
    RoutineHandle h = ally->OnHealOverTime(SkillCardHeal::kEffectId, 1, 3,
                                           ally->health.GetCalculatedBaseValue() * 0.03f,
                                           skillCardHeal->healLoopVfxTemplate);
    Track(ally, ally->healEffect, h);
}

void HealingPlantSprout::OnAreaExit(Collider2D* collider) {
    if (auto* ally = dynamic_cast<Ally*>(BottomUnit(collider))) Untrack(ally);
}
