/*
 * Runs a fighter's skills from readiness to effect. RunAnimation clears isReady, sets isRunning
 * and either calls UseSkill at once or starts an animation whose named event calls it later.
 * Readiness returns through a countdown routine or through weapon hits, depending on the subclass.
 * Init attaches handlers that capture the skill, so ResetToDefault must run before the skill is
 * initialised for another owner.
 */
#include "battle/character_skills/CharacterSkill.h"

#include <algorithm>

#include "battle/units/Character.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "core/audio/AudioController.h"
#include "engine/animation/Skeleton.h"
#include "engine/physics/Collider2D.h"

namespace {
const char* kRoarId = "Character_Skill_Devastating_Roar";
}

void CharacterSkill::Init(Character* owner) {
    characterUseSkill.Reset(owner);
    isReady = true;
    // Only an animated skill listens to the skeleton. The token is kept because ResetToDefault
    // needs it to remove the handler; a second Init without a reset would overwrite it.
    if (IsAnimated() && owner)
        if (SkeletonAnimation* skeleton = owner->skeletonAnimation.Get())
            eventSubscription_ = skeleton->state.onEvent.Add(
                [this](TrackEntry* entry, const SkeletonEvent& e) { UseSkillEvent(entry, e); });
}

void CharacterSkill::RunAnimation() {
    isReady = false;
    isRunning = true;
    Character* owner = characterUseSkill.Get();
    if (IsAnimated()) {
        if (owner) owner->SetAnimation(0, animationName, false);
    } else {
        UseSkill();
    }
    // isRunning ends after delayDuration, whether or not the animation's event has fired by then.
    if (IsActiveAndEnabled()) StartRoutine(RunningDelay(delayDuration));
}

Routine CharacterSkill::RunningDelay(float seconds) {
    co_await WaitForSeconds(seconds);
    isRunning = false;
}

void CharacterSkill::UseSkillEvent(TrackEntry* entry, const SkeletonEvent& e) {
    // The handler hears the events of other animations on the same skeleton, so both the animation
    // and the event name must match.
    if (entry && entry->AnimationName() == animationName && e.name == animationEventName)
        UseSkill();
}

void CharacterSkill::ResetToDefault() {
    // The handler is removed while the owner is still known; once characterUseSkill is cleared,
    // the skeleton can no longer be reached.
    if (IsAnimated() && eventSubscription_)
        if (Character* owner = characterUseSkill.Get())
            if (SkeletonAnimation* skeleton = owner->skeletonAnimation.Get())
                skeleton->state.onEvent.Remove(eventSubscription_);
    eventSubscription_ = 0;
    characterUseSkill.Reset();
    isReady = false;
    isRunning = false;
}

Unit* CharacterSkill::UnitTarget() const {
    Character* owner = characterUseSkill.Get();
    return owner ? owner->unitTarget.Get() : nullptr;
}

UnitList& CharacterSkill::Allies() const {
    Character* owner = characterUseSkill.Get();
    // Without an owner or a list the shared empty list is returned, so callers can loop without a
    // null check.
    return owner && owner->allies ? *owner->allies : Weapon::EmptyUnits();
}

UnitList& CharacterSkill::Enemies() const {
    Character* owner = characterUseSkill.Get();
    return owner && owner->enemies ? *owner->enemies : Weapon::EmptyUnits();
}

void PeriodicTriggerCharacterSkill::Init(Character* owner) {
    // The base Init makes the skill ready, so its first use does not wait for a cooldown.
    CharacterSkill::Init(owner);
    cooldownTime.Init(0, kLargestStat);
}

void PeriodicTriggerCharacterSkill::RunAnimation() {
    CharacterSkill::RunAnimation();
    cooldownTime.Init(0, kLargestStat);
    StartCountDownTime();
}

void PeriodicTriggerCharacterSkill::StartCountDownTime() {
    cooldownTime.Init(0, kLargestStat);
    // An earlier countdown is stopped first, so that two routines never lower the same
    // cooldownTime.
    StopCountDownTime();
    if (IsActiveAndEnabled()) countDownRoutine = StartRoutine(CountDown());
}

void PeriodicTriggerCharacterSkill::StopCountDownTime() {
    if (countDownRoutine.IsRunning()) StopRoutine(countDownRoutine);
    countDownRoutine.Reset();
}

Routine PeriodicTriggerCharacterSkill::CountDown() {
    while (cooldownTime.GetCurrentValue() > 0) {
        // Waits in steps of at most one second: 2.5 is waited out as 1, 1 and 0.5. The value is
        // read again on each pass, so a cooldown changed meanwhile takes effect at the next step.
        float w = std::min(cooldownTime.GetCurrentValue(), 1.0f);
        co_await WaitForSeconds(w);
        cooldownTime.ReduceCurrentValue(w, 0, kLargestStat);
    }
    isReady = true;
    // The routine drops its own handle on finishing, leaving StopCountDownTime nothing to stop.
    countDownRoutine.Reset();
}

void PeriodicTriggerCharacterSkill::ResetToDefault() {
    CharacterSkill::ResetToDefault();
    // A countdown left running would set isReady again after the reset.
    StopCountDownTime();
}

void UseManaCharacterSkill::Init(Character* owner) {
    CharacterSkill::Init(owner);
    mana.Init(0, kLargestStat);
    // Reducing mana by its whole current value starts it empty, whatever Init put there.
    mana.ReduceCurrentValue(mana.GetCurrentValue(), 0, kLargestStat);
    manaPerAttack.Init(0, kLargestStat);
    // This only forgets the tokens. The handlers themselves are removed in ResetToDefault, which
    // is why it has to come before a new Init.
    subscriptions_.clear();
    if (!owner) return;
    for (auto& w : owner->weapons)
        if (Weapon* weapon = w.Get())
            for (auto& p : weapon->attackPoints)
                if (WeaponAttackPoint* point = p.Get())
                    subscriptions_.push_back({Ref<WeaponAttackPoint>(point),
                                              point->onAttackHit.Add([this](Weapon* wa, Unit* t) {
                                                  OnAttackHit(wa, t);
                                              })});
}

void UseManaCharacterSkill::OnAttackHit(Weapon*, Unit*) {
    // Hits add no mana while the skill is ready. As Init leaves it ready, gathering begins only
    // after isReady has been cleared.
    if (isReady) return;
    mana.IncreaseCurrentValue(manaPerAttack.GetCalculatedBaseValue(), 0, kLargestStat);
    // Ready once a hit's worth of mana is in: the rule the game's content never relies on.
    if (mana.GetCurrentValue() >= manaPerAttack.GetCalculatedBaseValue()) isReady = true;
}

void UseManaCharacterSkill::ResetToDefault() {
    for (auto& [point, token] : subscriptions_)
        if (WeaponAttackPoint* p = point.Get()) p->onAttackHit.Remove(token);
    subscriptions_.clear();
    CharacterSkill::ResetToDefault();
    mana.Init(0, kLargestStat);
    mana.ReduceCurrentValue(mana.GetCurrentValue(), 0, kLargestStat);
    manaPerAttack.Init(0, kLargestStat);
}

std::vector<Character*> CharacterSkillDevastatingRoar::EnemiesInZone() const {
    std::vector<Character*> out;
    Collider2D* zone = zoneCollider.Get();
    if (!zone) return out;
    for (Unit* u : Enemies()) {
        // Units that are not Characters are passed over, as are fighters without a center or a
        // trigger collider to test against the zone.
        auto* c = dynamic_cast<Character*>(u);
        if (!c || !c->center) continue;
        UnitTriggerReference* ref = c->center->triggerReference.Get();
        Collider2D* body = ref ? ref->trigger.Get() : nullptr;
        if (body && zone->IsTouching(*body)) out.push_back(c);
    }
    return out;
}

bool CharacterSkillDevastatingRoar::UseSkillCondition() {
    Character* owner = characterUseSkill.Get();
    if (!owner || owner->stunnedEffect.IsRunning() || owner->isAttacking) return false;
    // The current target must be a fighter, but it need not stand in the zone; another enemy there
    // is enough. The zone scan comes last, so it runs only when the cheaper tests have passed.
    if (!dynamic_cast<Character*>(owner->unitTarget.Get())) return false;
    return isReady && !isRunning && !EnemiesInZone().empty();
}

void CharacterSkillDevastatingRoar::RunAnimation() {
    // For a skill without animation this call already runs UseSkill, so the roar takes effect
    // before the owner is halted.
    PeriodicTriggerCharacterSkill::RunAnimation();
    if (Character* owner = characterUseSkill.Get()) {
        owner->StopMovement(true);
        owner->SetAIDestinationTarget(nullptr);
    }
}

void CharacterSkillDevastatingRoar::UseSkill() {
    Character* owner = characterUseSkill.Get();
    if (!owner) return;
    if (!useSkillSfx.empty())
        if (AudioController* audio = AudioController::Instance()) audio->PlaySfx(useSkillSfx);
    owner->SpawnVfx(useSkillVfxTemplate.Get(), 0);
    // Taken before the weapons are boosted below, so the roar does not profit from its own bonus.
    // A largest weapon damage of 40 at 50 percent gives 20.
    const float damage = owner->MaxWeaponDamage() * damagePercent / 100;
    for (Character* enemy : EnemiesInZone()) {
        // The Ref is tested after the stun, so an enemy destroyed in the course of OnStun is not
        // touched again.
        Ref<Character> alive(enemy);
        enemy->OnStun(kRoarId, 4, stunVfxTemplate.Get(), nullptr);
        if (alive) enemy->TakeDamage(damage, false);
    }
    // All weapons the owner still has are boosted, not just the one whose damage set the roar's
    // strength, and this happens even if no enemy was left in the zone.
    for (auto& w : owner->weapons)
        if (Weapon* weapon = w.Get()) {
            owner->AddStatTemporaryModifier(&weapon->damage, kRoarId, 30, 15, 0, kLargestStat,
                                            false, ModifierType::PercentAdd, 1, nullptr);
            owner->AddStatTemporaryModifier(&weapon->attackSpeed, kRoarId, 30, 15, 0.2f, 2.5f,
                                            false, ModifierType::PercentAdd, 1, nullptr);
        }
}
