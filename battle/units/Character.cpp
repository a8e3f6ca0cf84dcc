/*
 * Carries a fighter from its pooled spawn to its death. In a running battle, each Tick lets
 * CheckTarget pick the nearest enemy, offers the skills their turn, then attacks with a weapon in
 * reach, walks or stands. An attack only starts an animation: its events fire the weapon's attack
 * points through AttackEvent, and its completion clears isAttacking so that the next swing can
 * begin. Stun and root are timers which the idle, attack and move steps consult, so they take hold
 * whatever was decided. Die and DespawnCharacter both pass through ResetWhenDie, which must strip
 * everything this life added before the body is handed back to the pool.
 */
#include "battle/units/Character.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "battle/character_skills/CharacterSkill.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/units/DeathFade.h"
#include "battle/vfx/Vfx.h"
#include "battle/weapons/Weapon.h"
#include "battle/weapons/WeaponAttackPoint.h"
#include "core/ui/UIController.h"
#include "engine/animation/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/events/EventBus.h"
#include "engine/pathfinding/AIPath.h"
#include "engine/render/SpriteRenderer.h"

namespace {
// Strings, not literals: every fighter compares its animation with them every frame.
const std::string kIdle = "idle";
const std::string kRun = "run";
const std::string kStun = "stun";
// The order matters: OnDeactivated finds the name belonging to a token by its position here.
const char* kSpeedEvents[] = {"OnChangeSpeedScale", "OnCounterTimeX2SpeedStart",
                              "OnCounterTimeX2SpeedEnd"};

// Ignores z: (0, 0, 5) and (3, 4, 0) are 5 apart.
float PlanarDistance(Vector3 a, Vector3 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}
}  // namespace

// Const because Parts() calls it from const readers; only the mutable cache is written. A
// reference pointed elsewhere later is not noticed until an object ends, the weapon count changes
// or the fighter spawns again.
void Character::ReadParts() const {
    PartsNow& p = parts_.value;
    p.agent = aiPath.Get();
    p.setter = aIDestinationSetter.Get();
    p.skeleton = skeletonAnimation.Get();
    p.weapons.clear();
    for (const Ref<Weapon>& w : weapons)
        if (Weapon* weapon = w.Get()) p.weapons.push_back(weapon);
    // The length of the list, not of the weapons found. With three references and one of them
    // empty, the cache holds two weapons but stores 3; storing 2 would make Parts() read
    // everything again on each call.
    p.weaponCount = weapons.size();
    p.endedAt = Object::EndedCount();
}

bool Character::BattleInProgress() const {
    BattleController* battle = BattleController::CachedInstance();
    return battle && battle->status == BattleStatus::InProgress;
}

// Not the opposite of BattleInProgress: without a controller, or in any other status, both are
// false.
bool Character::BattleOver() const {
    BattleController* battle = BattleController::CachedInstance();
    return battle && (battle->status == BattleStatus::Win || battle->status == BattleStatus::Lose);
}

// The scale's sign is dropped, so a mirrored parent cannot give a negative width: bounds of 2 at a
// scale of -1.5 give 3.
float Character::Width() const {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    float w = skeleton ? skeleton->bounds.x : 0;
    return w * std::fabs(GetTransform()->LossyScale().x);
}

float Character::MaxWeaponDamage() const {
    float best = 0;
    for (auto& w : weapons)
        if (Weapon* weapon = w.Get()) {
            // Init runs on a clone, so asking for the damage leaves the weapon's own stat alone.
            // Without weapons the answer is 0.
            Stat copy = weapon->damage.CloneStat();
            copy.Init(0, kLargestStat);
            best = std::max(best, copy.GetCalculatedBaseValue());
        }
    return best;
}

float Character::MaxWeaponDamageWithoutTimedBoosters() const {
    float best = 0;
    for (auto& w : weapons)
        if (Weapon* weapon = w.Get())
            best = std::max(best,
                            weapon->damage.CalculateBaseValueWithoutTimedBoosters(0, kLargestStat));
    return best;
}

// Called on the template, which stays unchanged; the pool supplies the copy. The position is set
// before Init so that initialisation already finds the fighter at its spawn point. A lifespan of 0
// or less means no timed death, and the result is null when the pool gives nothing.
Unit* Character::Spawn(Vector3 pos, Transform* parent, float lifespan) const {
    Character* copy = BattlePool::Spawn(this, parent ? parent->GetGameObject() : nullptr);
    if (!copy) return nullptr;
    copy->GetTransform()->SetPosition(pos);
    copy->Init();
    if (lifespan > 0) copy->DieAfterTime(lifespan);
    return copy;
}

// References that are already set win; only empty ones are filled from the fighter's own object.
// If either is still empty afterwards, the fighter counts as immovable.
void Character::OnCreated() {
    if (!aiPath) aiPath.Reset(GetComponent<AIPath>());
    if (!aIDestinationSetter) aIDestinationSetter.Reset(GetComponent<AIDestinationSetter>());
}

void Character::OnActivated() {
    // The largest value marks the cache as never read. It is set before the base class runs, so
    // anything called from there already reads fresh references.
    parts_.value.endedAt = ~uint64_t{0};
    Unit::OnActivated();
    // Tokens are pushed in the order of kSpeedEvents, which OnDeactivated relies on.
    for (const char* name : kSpeedEvents)
        busTokens_.push_back(EventBus::StartListening(name, [this] { SetUpSpeedAbility(); }));
    moveSpeedToken_ = moveSpeed.onCurrentValueChange.Add([this] { SetUpMoveSpeedAbility(); });
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        eventToken_ = skeleton->state.onEvent.Add(
            [this](TrackEntry* entry, const SkeletonEvent& e) { AttackEvent(entry, e); });
        completeToken_ = skeleton->state.onComplete.Add(
            [this](TrackEntry* entry) { AttackCompleteEvent(entry); });
    }
}

void Character::OnDeactivated() {
    Unit::OnDeactivated();
    // The 3 is the length of kSpeedEvents and has to change with it. The remainder pairs each
    // token with its name even if several rounds were pushed: token 4 belongs to name 1.
    for (size_t i = 0; i < busTokens_.size(); ++i)
        EventBus::StopListening(kSpeedEvents[i % 3], busTokens_[i]);
    busTokens_.clear();
    moveSpeed.onCurrentValueChange.Remove(moveSpeedToken_);
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) {
        skeleton->state.onEvent.Remove(eventToken_);
        skeleton->state.onComplete.Remove(completeToken_);
    }
    moveSpeedToken_ = eventToken_ = completeToken_ = 0;
}

void Character::OnDestroyed() {
    Unit::OnDestroyed();
}

void Character::Init() {
    // Read the parts afresh at every spawn.
    parts_.value.endedAt = ~uint64_t{0};
    Unit::Init();
    // A starting value only; CheckTarget replaces it with the weapon that reaches.
    currentWeapon = weapons.empty() ? Ref<Weapon>() : weapons.front();
    SetUpSpeedAbility();
    SpreadInCrowd();
}

void Character::SpreadInCrowd() {
    // Fighters sent out one after another walk the same line: each spawn takes the next of a
    // few picture offsets, so a crowd on one spot reads as a crowd. The simulation never sees
    // it, and no random number is drawn for it.
    static constexpr Vector2 kSpread[] = {
        {0, 0}, {0.14f, -0.07f}, {-0.14f, 0.07f}, {0.07f, 0.12f}, {-0.07f, -0.12f}};
    // Shared by all fighters and advanced only for those with a body sprite: the sixth such spawn
    // gets the first offset again.
    static unsigned next = 0;
    if (SpriteRenderer* body = bodySprite.Get())
        body->drawOffset = kSpread[next++ % (sizeof kSpread / sizeof kSpread[0])];
}

// Each Init names the lowest and highest value of a stat. Move speed has a floor of 0.033 instead
// of 0, and dodge is capped at 55 on the 0 to 100 scale that TakeDamage draws from, so no amount
// of boosting makes a fighter untouchable.
void Character::InitStats() {
    Unit::InitStats();
    health.Init(0, kLargestStat);
    moveSpeed.Init(0.033f, kLargestStat);
    criticalRate.Init(0, 100);
    criticalDamage.Init(150, kLargestStat);
    dodgeRate.Init(0, 55);
    lifeSteal.Init(0, kLargestStat);
}

// A pooled body still carries the flags and target of its previous life. The agent is moved to the
// feet as well, so that it starts from the spawn point and not from where it last stood.
void Character::ResetWhenInit() {
    isDeath = false;
    state = CharacterState::Idle;
    isAttacking = false;
    SetUnitTarget(nullptr);
    if (AIPath* agent = Agent()) {
        agent->Teleport(BottomPosition(), true);
        agent->isStopped = false;
    }
}

void Character::SetUpMoveSpeedAbility() {
    if (AIPath* agent = Agent()) agent->maxSpeed = moveSpeed.GetCurrentValue();
}

// Sets the pace of the whole skeleton; the attack speed is applied separately, on the entry of
// each swing.
void Character::SetUpSpeedAbility() {
    SetUpMoveSpeedAbility();
    if (SkeletonAnimation* skeleton = Skeleton()) skeleton->state.timeScale = 1;
}

TrackEntry* Character::SetAnimation(int trackIndex, const std::string& animationName, bool loop) {
    SkeletonAnimation* skeleton = Skeleton();
    return skeleton ? skeleton->state.SetAnimation(trackIndex, animationName, loop) : nullptr;
}

std::string Character::GetPlayingAnimationName(int trackIndex) const {
    SkeletonAnimation* skeleton = skeletonAnimation.Get();
    TrackEntry* entry = skeleton ? skeleton->state.GetCurrent(trackIndex) : nullptr;
    return entry ? entry->AnimationName() : std::string();
}

bool Character::IsAnimationPlaying(int trackIndex, const std::string& animationName) const {
    // Asked several times a frame by every fighter: compared in place, never copied.
    SkeletonAnimation* skeleton = Skeleton();
    TrackEntry* entry = skeleton ? skeleton->state.GetCurrent(trackIndex) : nullptr;
    // With nothing playing, only the empty name matches.
    return entry ? entry->AnimationName() == animationName : animationName.empty();
}

void Character::StopMovement(bool isStopped) {
    AIPath* agent = Agent();
    if (!agent) return;
    // Only the change from walking to standing teleports the agent. OnIdle asks for a stop every
    // frame, and the later calls leave the agent where it is.
    if (isStopped && !agent->isStopped) agent->Teleport(BottomPosition(), true);
    agent->isStopped = isStopped;
}

// Heads for the target's feet point when it has one, else for the unit itself; a null target
// clears the destination.
void Character::SetAIDestinationTarget(Unit* target) {
    AIDestinationSetter* setter = Setter();
    if (!setter) return;
    UnitPoint* feet = target ? target->bottom.Get() : nullptr;
    setter->SetTarget(feet ? feet->GetTransform() : (target ? target->GetTransform() : nullptr));
}

// Listeners hear of changes only, null included. A handler may itself alter the target, which is
// why CheckTarget reads it again afterwards.
void Character::SetUnitTarget(Unit* target) {
    if (Target() == target) return;
    unitTarget.Reset(target);
    onSetUnitTarget.Invoke(target);
}

void Character::SetFacingLeft(bool left) {
    facingLeft_ = left;
    if (SkeletonAnimation* skeleton = skeletonAnimation.Get()) skeleton->flipX = left;
}

void Character::Tick() {
    // Assistants that cannot walk are carried along at the feet, even outside a running battle;
    // the others move by themselves.
    for (auto& a : assistCharacters)
        if (Character* assist = a.Get(); assist && assist->IsImmovableCharacter())
            assist->GetTransform()->SetPosition(BottomPosition());
    CheckTarget();
}

// Decides from scratch each frame, even in mid-swing. A target still in reach lets the swing go
// on, because OnAttackTarget does nothing while isAttacking is set; one that has left the reach
// sends the fighter walking, which breaks the swing off.
void Character::CheckTarget() {
    if (!BattleInProgress()) return;
    const Vector3 p = CenterPosition();
    UnitList::Entry seen;
    Unit* chosen =
        enemies ? enemies->FindNearest(p, size.GetCurrentValue(), attackBase, &seen) : nullptr;
    const bool retargeted = Target() != chosen;
    SetUnitTarget(chosen);

    if (!skills.empty()) {
        // Running skills are queued ahead of waiting ones, so an animated skill under way takes
        // the turn before another can start. With A waiting and B running, the order is B, A.
        tmpSkillsBuffer.clear();
        for (auto& s : skills)
            if (CharacterSkill* skill = s.Get(); skill && skill->isRunning)
                tmpSkillsBuffer.push_back(skill);
        for (auto& s : skills)
            if (CharacterSkill* skill = s.Get(); skill && !skill->isRunning)
                tmpSkillsBuffer.push_back(skill);
        for (CharacterSkill* skill : tmpSkillsBuffer) {
            if (skill->UseSkillCondition()) skill->RunAnimation();
            // Three outcomes: a skill that is not running passes the turn to the next; a running
            // one without animation ends the skill round but still lets the fighter attack or
            // walk; an animated one takes the whole frame.
            if (!skill->isRunning) continue;
            if (!skill->IsAnimated()) break;
            state = CharacterState::UsingSkill;
            return;
        }
    }

    // Read again instead of using the search result, since a listener or a skill may have changed
    // the target in the meantime.
    Unit* target = Target();
    if (!target) {
        OnIdle();
        state = CharacterState::Idle;
        return;
    }
    // The search's reading of the target's centre and size is the target's own while nothing
    // has run since (no new target told, no skills): its memory is not read again.
    const bool seenIsCurrent = target == chosen && !retargeted && skills.empty();
    const float D = seenIsCurrent ? PlanarDistance(p, Vector3{seen.x, seen.y, 0})
                                  : PlanarDistance(p, target->CenterPosition());
    const float targetSize = seenIsCurrent ? seen.size : target->size.GetCurrentValue();
    Weapon* best = nullptr;
    // The target's size is added to the reach, and touching the edge counts. At distance 3 from a
    // target of size 1, weapons reaching 2 and 5 both qualify, and the one reaching 2 is taken. On
    // equal reach the earlier in the list stays.
    for (Weapon* weapon : Parts().weapons) {
        float R = weapon->attackRange.GetCurrentValue();
        if (D > targetSize + R) continue;
        if (!best || R < best->attackRange.GetCurrentValue()) best = weapon;
    }
    if (best) {
        currentWeapon.Reset(best);
        OnAttackTarget(best);
        state = CharacterState::AttackTarget;
    } else if (IsImmovableCharacter()) {
        // OnIdle also drops the target, so the next frame's search announces it to the listeners
        // anew.
        OnIdle();
        state = CharacterState::Idle;
    } else {
        OnMoveToTarget();
        state = CharacterState::MoveToTarget;
    }
}

void Character::OnIdle() {
    StopMovement(true);
    SetAIDestinationTarget(nullptr);
    SetUnitTarget(nullptr);
    isAttacking = false;
    if (stunnedEffect.IsRunning()) {
        if (!IsAnimationPlaying(0, kStun)) SetAnimation(0, kStun, false);
        return;
    }
    if (rootedEffect.IsRunning()) {
        // Only running and stun pictures are replaced, so a rooted fighter's attack animation may
        // play to its end.
        if (IsAnimationPlaying(0, kRun) || IsAnimationPlaying(0, kStun))
            SetAnimation(0, kIdle, true);
        return;
    }
    if (!IsAnimationPlaying(0, kIdle)) SetAnimation(0, kIdle, true);
}

// Called on every frame with a target in reach; isAttacking lets only the first call start the
// swing. Only stun is checked, so a rooted fighter can still attack.
void Character::OnAttackTarget(Weapon* weapon) {
    if (stunnedEffect.IsRunning()) {
        StopMovement(true);
        SetAIDestinationTarget(nullptr);
        SetUnitTarget(nullptr);
        isAttacking = false;
        if (!IsAnimationPlaying(0, kStun)) SetAnimation(0, kStun, false);
        return;
    }
    if (Target() && !isAttacking) {
        isAttacking = true;
        StopMovement(true);
        SetAIDestinationTarget(nullptr);
        // The speed goes on this entry alone. At an attack speed of 2 the swing and the hit events
        // within it take half the time.
        if (TrackEntry* entry = SetAnimation(0, weapon->attackAnimationName, false))
            entry->timeScale = weapon->attackSpeed.GetCurrentValue();
        CheckRotation();
    }
}

// Neither a stunned nor a rooted fighter may walk, and both lose their target. When both effects
// run, stun decides the animation.
void Character::OnMoveToTarget() {
    const bool stunned = stunnedEffect.IsRunning();
    if (stunned || rootedEffect.IsRunning()) {
        StopMovement(true);
        SetAIDestinationTarget(nullptr);
        SetUnitTarget(nullptr);
        isAttacking = false;
        if (stunned) {
            if (!IsAnimationPlaying(0, kStun)) SetAnimation(0, kStun, false);
        } else if (IsAnimationPlaying(0, kRun) || IsAnimationPlaying(0, kStun)) {
            SetAnimation(0, kIdle, true);
        }
        return;
    }
    Unit* target = unitTarget.Get();
    if (!target) return;
    StopMovement(false);
    SetAIDestinationTarget(target);
    isAttacking = false;
    if (!IsAnimationPlaying(0, kRun)) SetAnimation(0, kRun, true);
    CheckRotation();
}

void Character::AttackEvent(TrackEntry* entry, const SkeletonEvent& e) {
    Weapon* weapon = currentWeapon.Get();
    // All animations of the skeleton report here; only those named as the current weapon's attack
    // may strike.
    if (!entry || !weapon || entry->AnimationName() != weapon->attackAnimationName) return;
    static const std::string prefix = "OnAttack";
    if (e.name.compare(0, prefix.size(), prefix) != 0) return;
    const char* first = e.name.data() + prefix.size();
    const char* last = e.name.data() + e.name.size();
    int n = 0;
    // The rest of the name must be a whole number, the index of the attack point: "OnAttack2"
    // fires attackPoints[2], while "OnAttack", "OnAttack2b" and a number too large for an int are
    // ignored.
    auto [end, ec] = std::from_chars(first, last, n);
    if (ec != std::errc() || end != last || first == last) return;
    Unit* target = unitTarget.Get();
    // The target can die or be dropped between the start of the swing and its event; the blow then
    // does nothing.
    if (!target || n < 0 || target->isDeath ||
        static_cast<size_t>(n) >= weapon->attackPoints.size())
        return;
    if (WeaponAttackPoint* point = weapon->attackPoints[n].Get()) point->Attack();
}

void Character::AttackCompleteEvent(TrackEntry* entry) {
    Weapon* weapon = currentWeapon.Get();
    if (!entry || !weapon || entry->AnimationName() != weapon->attackAnimationName) return;
    isAttacking = false;
    // Dropping the target makes the next CheckTarget announce its choice again, even if it is the
    // same enemy.
    SetUnitTarget(nullptr);
}

void Character::TakeDamage(float damageAmount, bool isCritical) {
    if (!IsTargetable() || isDeath) return;
    // Drawn before the dodge rate is looked at, so each hit that gets this far uses up one random
    // number whatever the rate.
    float r = Random::Range(0.0f, 100.0f);
    float dodge = dodgeRate.GetCurrentValue();
    // The draw can be exactly 0, so without the first test a fighter with no dodge could still
    // evade. At a rate of 20, draws from 0 to 20 are dodged, and a dodged critical shows only the
    // dodge text.
    if (dodge > 0 && r <= dodge) {
        ShowHitText(true);
        onDodgeSuccess.Invoke(this);
        return;
    }
    if (isCritical) ShowHitText(false);
    ApplyDamage(damageAmount, isCritical, false);
}

void Character::ShowHitText(bool dodged) {
    UIController* ui = UIController::CachedInstance();
    UnitPoint* at = attackTo.Get();
    if (!ui || !at) return;
    const FloatingText* text =
        dodged ? ui->dodgeFloatingTextTemplate : ui->critFloatingTextTemplate;
    if (text) ui->ShowFloatingText(at->GetTransform(), text, "");
}

void Character::TakeDameEffect() {
    PlayBodyFlash();
}

void Character::ScaleOverTime(const std::string& id, float amount, float duration,
                              ModifierType modifierType) {
    Unit::ScaleOverTime(id, amount, duration, modifierType);
    // The weapons' reach receives the same timed change under the same id, so it grows and shrinks
    // together with the body.
    for (auto& w : weapons)
        if (Weapon* weapon = w.Get())
            AddStatTemporaryModifier(&weapon->attackRange, id, amount, duration, 0, kLargestStat,
                                     false, modifierType, 1, nullptr);
}

void Character::Die() {
    if (isDeath) return;
    // Set before the handlers run: a nested Die returns at once, and TryRevive, which requires a
    // dead fighter, can work from inside onDie.
    isDeath = true;
    if (!onDie.Empty()) {
        onDie.Invoke();
        // A handler revived the fighter.
        if (!isDeath) return;
    }
    LeaveOwnSide();
    SetHealthBarShown(false);
    SpawnVfx(bloodVfx.Get(), 0);
    SpawnVfx(dieVfx.Get(), 0);
    // The fade takes the body sprite, so it is spawned before the reset and before the body goes
    // back to the pool.
    if (BattleController* battle = BattleController::Instance())
        DeathFade::Spawn(bodySprite.Get(), battle->vfxsTransform.Get());
    ResetWhenDie();
    if (GetGameObject()->ActiveInHierarchy()) BattlePool::Despawn(GetGameObject());
}

// Leaves the field without the onDie handlers, effects or fade, so nothing gets the chance to
// revive the fighter here. Its assistants still die, through ResetWhenDie.
void Character::DespawnCharacter() {
    if (isDeath) return;
    isDeath = true;
    LeaveOwnSide();
    SetHealthBarShown(false);
    ResetWhenDie();
    if (GetGameObject()->ActiveInHierarchy()) BattlePool::Despawn(GetGameObject());
}

void Character::ResetWhenDie() {
    Unit::ResetWhenDie();
    hasRevived = false;
    moveSpeed.Reset();
    criticalRate.Reset();
    criticalDamage.Reset();
    dodgeRate.Reset();
    lifeSteal.Reset();
    ResetEffect(stunnedEffect);
    ResetEffect(rootedEffect);
    ResetEffect(crowdControlImmunityTimer);
    // Subscriptions last for one life; whoever listens must subscribe again after each spawn.
    onDie.Clear();
    onBeforeTakeDamage.Clear();
    onAfterTakeDamage.Clear();
    onSetUnitTarget.Clear();
    onDodgeSuccess.Clear();
    if (GameObject* marker = isSelectedObject.Get()) marker->SetActive(false);
    for (auto& s : skills)
        if (CharacterSkill* skill = s.Get()) skill->ResetToDefault();
    for (auto& w : weapons)
        if (Weapon* weapon = w.Get()) weapon->ResetToDefault();
    // Moved out first, so that nothing run by an assistant's death can change the list while it is
    // being walked.
    std::vector<Ref<Character>> assists = std::move(assistCharacters);
    assistCharacters.clear();
    for (auto& a : assists)
        if (Character* assist = a.Get()) assist->Die();
}

// Meant to be called from an onDie handler: after that, Die resets the fighter and despawns it,
// and an inactive object is refused. hasRevived limits it to once per life.
void Character::TryRevive(float hpPercentage) {
    if (!isDeath || hasRevived || !GetGameObject()->ActiveInHierarchy()) return;
    Vector3 remembered = GetTransform()->LocalScale();
    // Shrunk before the routine starts, because the routine takes the current scale as its
    // starting point.
    GetTransform()->SetLocalScale(remembered * 0.1f);
    StartRoutine(ReviveScaleRoutine(remembered));
    hasRevived = true;
    isDeath = false;
    float max = health.GetCalculatedBaseValue();
    // A fraction, not a percentage: 0.5 of a maximum of 200 gives 100, and 1.5 is clamped to full
    // health.
    float target = std::clamp(hpPercentage, 0.0f, 1.0f) * max;
    float delta = target - health.GetCurrentValue();
    if (delta > 0)
        health.IncreaseCurrentValue(delta, 0, max);
    else if (delta < 0)
        health.ReduceCurrentValue(-delta, 0, max);
    // Die calls its handlers before the fighter leaves its side, so it is usually still listed;
    // the search prevents a second entry.
    if (allies && std::find(allies->begin(), allies->end(), this) == allies->end())
        allies->push_back(this);
    SetHealthBarShown(true);
    if (HealthBar* bar = healthBar.Get()) {
        bar->SetBarAboveValue(HealthFraction());
        bar->BarBelowValueTweening(HealthFraction(), 0.3f, nullptr);
    }
    state = CharacterState::Idle;
    isAttacking = false;
    SetUnitTarget(nullptr);
    StopMovement(true);
    SetAIDestinationTarget(nullptr);
    if (skeletonAnimation) SetAnimation(0, kIdle, true);
}

Routine Character::ReviveScaleRoutine(Vector3 to) {
    Vector3 from = GetTransform()->LocalScale();
    float elapsed = 0;
    while (elapsed < 0.5f) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        // Capping at 1 makes the last step land exactly on the full scale: a frame ending at 0.52
        // seconds counts as 1, one at 0.25 is halfway.
        GetTransform()->SetLocalScale(Vector3::Lerp(from, to, std::min(1.0f, elapsed / 0.5f)));
    }
}

void Character::AfterCrowdControl(const std::function<void()>& callerEnd) {
    if (callerEnd) callerEnd();
    // Checked after the caller's callback, which may have killed the fighter.
    if (isDeath) return;
    if (BattleOver()) {
        SetAnimation(0, kIdle, true);
        StopMovement(true);
    } else {
        StopMovement(false);
    }
}

void Character::OnStun(const std::string& id, float duration, const Vfx* stunVfxTemplate,
                       std::function<void()> onStunEnd) {
    if (crowdControlImmunityTimer.IsRunning() || isDeath) return;
    // The stun animation takes over the track, so animated skills are cut short; skills without
    // animation keep running.
    for (auto& s : skills)
        if (CharacterSkill* skill = s.Get(); skill && skill->IsAnimated() && skill->isRunning)
            skill->isRunning = false;
    StopMovement(true);
    SetAnimation(0, kStun, false);
    AddUnitTimer(stunnedEffect, id, 1, duration, stunVfxTemplate, true, nullptr,
                 [this, end = std::move(onStunEnd)] { AfterCrowdControl(end); });
}

void Character::OnRoot(const std::string& id, float duration, const Vfx* rootVfxTemplate,
                       std::function<void()> onRootEnd) {
    if (crowdControlImmunityTimer.IsRunning() || isDeath) return;
    StopMovement(true);
    // Only the run is replaced; an attack or skill animation goes on, since a root stops nothing
    // but walking.
    if (IsAnimationPlaying(0, kRun)) SetAnimation(0, kIdle, true);
    AddUnitTimer(rootedEffect, id, 1, duration, rootVfxTemplate, true, nullptr,
                 [this, end = std::move(onRootEnd)] { AfterCrowdControl(end); });
}

void Character::OnCrowdControlImmunity(const std::string& id, float duration,
                                       const Vfx* vfxTemplate,
                                       std::function<void()> onCrowdControlImmunityEnd) {
    if (isDeath) return;
    if (BattleOver()) {
        SetAnimation(0, kIdle, true);
        StopMovement(true);
    } else {
        StopMovement(false);
    }
    // The immunity timer only turns away new stuns and roots, so those already running have to be
    // ended here.
    ResetEffect(stunnedEffect);
    ResetEffect(rootedEffect);
    AddUnitTimer(crowdControlImmunityTimer, id, 1, duration, vfxTemplate, true, nullptr,
                 std::move(onCrowdControlImmunityEnd));
}
