/*
 * Carries a battle unit through one pooled life: Init sets up stats and scale, hits and heals
 * change health and drive the bar, and ResetWhenDie clears what that life left behind. Timed
 * effects and temporary stat changes are coroutines that look for their own entry in a shared list
 * after each wait, so taking the entry out is enough to end them. Alongside, transform and size
 * changes reach the side lists through NotifySides, while CenterPosition caches the world centre
 * that the same transform changes invalidate. Stat events are heard only between OnActivated and
 * OnDeactivated.
 */
#include "battle/units/Unit.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleController.h"
#include "battle/healthbar/HealthBar.h"
#include "battle/units/HitFlash.h"
#include "battle/vfx/Vfx.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"

Unit::~Unit() {
    LeaveAllSides();
    UnwatchPlacement();
}

void Unit::WatchPlacement() {
    Transform* own = GetTransform();
    if (!own) return;
    // Drops the links of an earlier call first, so calling this again after a parent change leaves
    // no listener on transforms that are no longer between the unit and its centre.
    UnwatchPlacement();
    own->SetChangeListener(this);
    // The centre is watched only when it hangs under the unit through transforms nobody else
    // listens to; otherwise the centre is worked out again every frame.
    bool reached = true;
    if (UnitPoint* c = center.Get()) {
        reached = false;
        for (Transform* t = c->GetTransform(); t; t = t->Parent()) {
            if (t == own) {
                reached = true;
                break;
            }
            // A transform has one listener slot, so one held by somebody else is left alone and
            // the walk gives up; the first pass only looks, and nothing on the way has been taken
            // over yet.
            if (t->ChangeListener() && t->ChangeListener() != this) break;
        }
        if (reached)
            for (Transform* t = c->GetTransform(); t != own; t = t->Parent()) {
                t->SetChangeListener(this);
                watchedParts_.value.emplace_back(t);
            }
    }
    // Without a centre this is true as well: CenterPosition then falls back to the unit's own
    // position, and its own transform is being listened to.
    placementWatched_.value = reached;
    centerKnown_ = false;
}

// Gives back only the slots that still point at this unit. The unit's own transform is not among
// the watched parts and keeps its listener, so parent changes are still heard.
void Unit::UnwatchPlacement() {
    for (Ref<Transform>& part : watchedParts_.value)
        if (Transform* t = part.Get(); t && t->ChangeListener() == this)
            t->SetChangeListener(nullptr);
    watchedParts_.value.clear();
    placementWatched_.value = false;
    centerKnown_ = false;
}

// A unit in no list and with no watched placement has nothing to work out again. The watch is
// renewed before the lists are told, so they find the new state.
void Unit::OnTransformParentChanged() {
    if (!sides_.entries.empty() || placementWatched_.value) WatchPlacement();
    for (const SideEntry& e : sides_.entries)
        if (UnitList* list = *e.list) list->PlacementChanged();
}

bool Unit::AboveUnchangedSince(const Transform* own, uint64_t at) {
    // A stamp equal to `at` counts as unchanged, because CenterPosition reads the clock after it
    // has worked out the position.
    for (const Transform* t = own->Parent(); t; t = t->Parent())
        if (t->ChangeStamp() > at) return false;
    return true;
}

void Unit::NotifySides() const {
    for (const SideEntry& e : sides_.entries)
        if (UnitList* list = *e.list) list->MemberChanged(e.listIndex);
}

void Unit::SetTargetable(bool targetable) {
    if (isTargetableUnit == targetable) return;
    isTargetableUnit = targetable;
    NotifySides();
}

// Works from the back because Remove edits `sides_` while this loop runs. Remove has to take this
// unit's entry out, or the loop would not end; an entry whose list pointer is null is dropped here
// instead.
void Unit::LeaveAllSides() {
    auto& entries = sides_.entries;
    while (!entries.empty()) {
        UnitList* list = *entries.back().list;
        if (list)
            list->Remove(this);
        else
            entries.pop_back();
    }
}

void Unit::Init() {
    ResetWhenInit();
    InitStats();
    // Comes after InitStats, since the size the side lists search by may just have changed.
    NotifySides();
    SetHealthBarShown(false);
    float s = scale.GetCurrentValue();
    GetTransform()->SetLocalScale({s, s, s});
}

void Unit::InitStats() {
    size.Init(0, kLargestStat);
    // ScaleOverTime passes the same 0 and 2.5 as its bounds for scale; keep the two places in
    // step.
    scale.Init(0, 2.5f);
    health.Init(0, kLargestStat);
    // At the lowest value, -75, ApplyDamage still multiplies by 0.25, so a reduction cannot turn a
    // hit into nothing or into a heal.
    damageAdjustment.Init(-75, kLargestStat);
}

void Unit::ResetWhenInit() {
    isDeath = false;
}

// The handlers capture `this`, so each is added here and taken off again in OnDeactivated by its
// stored number. Without that pairing, a unit reused from the pool would react several times to
// one change.
void Unit::OnActivated() {
    healthSubscription_ = health.onTemporaryModifiersChange.Add([this] { UpdateHealthBar(); });
    scaleSubscription_ = scale.onTemporaryModifiersChange.Add([this] { ScaleAnimation(); });
    sizeSubscription_ = size.onTemporaryModifiersChange.Add([this] { NotifySides(); });
}

void Unit::OnDeactivated() {
    health.onTemporaryModifiersChange.Remove(healthSubscription_);
    scale.onTemporaryModifiersChange.Remove(scaleSubscription_);
    size.onTemporaryModifiersChange.Remove(sizeSubscription_);
    healthSubscription_ = scaleSubscription_ = sizeSubscription_ = 0;
    // The body's colour comes back whatever flash was running.
    if (SpriteRenderer* body = bodySprite.Get(); body && bodyColorKnown_) {
        // Only a body that has flashed has a known colour; before the first flash `bodyColor_` is
        // just its default and must not be written to the sprite.
        body->color = bodyColor_;
        body->material.SetFloat(Material::kFlashAmount, 0);
    }
}

void Unit::OnDestroyed() {
    // A unit destroyed without dying (a scene unload) must not stay in a side's list.
    LeaveAllSides();
    UnwatchPlacement();
    // UnwatchPlacement clears only the parts below the unit, so the unit's own transform is
    // released separately.
    if (Transform* t = GetTransform()) t->SetChangeListener(nullptr);
}

void Unit::ScaleAnimation() {
    if (!IsActiveAndEnabled()) return;
    float s = scale.GetCurrentValue();
    // Two tweens would write the same local scale in turn. The new one starts from the scale the
    // old one had reached, so the picture does not jump.
    StopRoutine(scaleTween_);
    scaleTween_ = StartRoutine(ScaleRoutine({s, s, s}, 0.5f));
}

Routine Unit::ScaleRoutine(Vector3 to, float duration) {
    Vector3 from = GetTransform()->LocalScale();
    float elapsed = 0;
    while (elapsed < duration) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        // Capped so the last step lands exactly on `to`: 0.52 s of 0.5 s would give 1.04 and
        // overshoot.
        float k = std::min(1.0f, elapsed / duration);
        GetTransform()->SetLocalScale(Vector3::Lerp(from, to, k));
    }
}

void Unit::SetHealthBarShown(bool shown) {
    if (HealthBar* bar = healthBar.Get())
        if (bar->GetGameObject()->ActiveSelf() != shown) bar->GetGameObject()->SetActive(shown);
}

float Unit::HealthFraction() const {
    float max = health.GetCalculatedBaseValue();
    return max > 0 ? health.GetCurrentValue() / max : 0;
}

Vector3 Unit::CenterPosition() const {
    Transform* root = GetTransform();
    const uint64_t stamp = root->ChangeStamp(), frame = Time::FrameCount();
    if (placementWatched_.value) {
        // An ended object counts as a change too, because the centre point itself may be gone and
        // the fallback to the unit's position may now apply.
        if (centerKnown_ && endedAt_ == Object::EndedCount() &&
            AboveUnchangedSince(root, cachedAt_))
            return cachedCenter_;
    } else if (frame == cachedFrame_ && stamp == cachedRootStamp_) {
        // In this mode a centre that moves by itself, while the unit's own stamp stays the same,
        // is picked up in the next frame.
        return cachedCenter_;
    }
    UnitPoint* c = center.Get();
    cachedCenter_ = c ? c->GetTransform()->Position() : root->Position();
    cachedRootStamp_ = stamp;
    cachedFrame_ = frame;
    cachedAt_ = Transform::Clock();
    endedAt_ = Object::EndedCount();
    centerKnown_ = true;
    return cachedCenter_;
}

Vector3 Unit::BottomPosition() const {
    if (UnitPoint* b = bottom.Get()) return b->GetTransform()->Position();
    return GetTransform()->Position();
}

// The order matters: listeners of onBeforeTakeDamage run while health is still untouched, those of
// onAfterTakeDamage once it is reduced, and death is checked last. With an adjustment of +20, a
// hit of 50 arrives as 60, and both events carry that 60.
void Unit::ApplyDamage(float damageAmount, bool isCritical, bool isBase) {
    (void)isCritical;
    float final = damageAmount * (1 + damageAdjustment.GetCurrentValue() / 100);
    // Written as a negation so that a NaN amount is turned away together with zero and negative
    // ones.
    if (!(final > 0)) return;
    onBeforeTakeDamage.Invoke(final);
    TakeDameEffect();
    SetHealthBarShown(true);
    health.ReduceCurrentValue(final, 0, health.GetCalculatedBaseValue());
    HealthBar* bar = healthBar.Get();
    // The upper bar jumps at once, while the lower one follows over half a second at the end of
    // this method, which leaves the lost part visible for a moment.
    if (bar) bar->SetBarAboveValue(HealthFraction());
    if (isBase && bar) bar->SetAmountText(health.GetCurrentValue());
    onAfterTakeDamage.Invoke(final);
    // The exact comparison counts on the 0 passed to ReduceCurrentValue as the lower bound.
    if (health.GetCurrentValue() == 0) {
        Die();
        return;
    }
    // Fetched again because the listeners called in between may have ended the bar.
    if ((bar = healthBar.Get())) bar->BarBelowValueTweening(HealthFraction(), 0.5f, nullptr);
}

void Unit::Heal(float healthAmount) {
    if (!(healthAmount > 0)) return;
    // The upper bound is the same value HealthFraction divides by, so a full heal shows as a
    // fraction of 1.
    health.IncreaseCurrentValue(healthAmount, 0, health.GetCalculatedBaseValue());
    if (HealthBar* bar = healthBar.Get()) {
        bar->BarAboveValueTweening(HealthFraction(), 0.3f, nullptr);
        bar->BarBelowValueTweening(HealthFraction(), 0.3f, nullptr);
    }
}

void Unit::UpdateHealthBar() {
    if (HealthBar* bar = healthBar.Get()) {
        bar->SetBarAboveValue(HealthFraction());
        bar->SetBarBelowValue(HealthFraction());
    }
}

void Unit::OnBattleFinish() {
    SetHealthBarShown(false);
}

void Unit::ResetWhenDie() {
    health.Reset();
    damageAdjustment.Reset();
    size.Reset();
    scale.Reset();
    // The size was just reset, and the side lists search by it.
    NotifySides();
    // Collected first and destroyed afterwards, because destroying an effect may change the child
    // list being walked. IsAlive covers an effect that ended together with an earlier one.
    std::vector<Vfx*> spawned;
    for (auto& p : points)
        if (UnitPoint* point = p.Get())
            if (Transform* parent = point->vfxsTransform.Get())
                for (GameObject* child : parent->GetGameObject()->Children())
                    if (Vfx* v = child->GetComponent<Vfx>()) spawned.push_back(v);
    for (Vfx* v : spawned)
        if (IsAlive(v)) v->Destroy();
    ResetEffect(takeDamageEffect);
    ResetEffect(healEffect);
}

void Unit::LeaveOwnSide() {
    if (UnitList* list = OwnSideList()) list->Remove(this);
}

void Unit::DieAfterTime(float duration) {
    // An inactive unit starts no countdown, so the call has no effect on it.
    if (IsActiveAndEnabled()) StartRoutine(DieAfterTimeRoutine(duration));
}

Routine Unit::DieAfterTimeRoutine(float duration) {
    co_await WaitForSeconds(duration);
    Die();
}

Vfx* Unit::SpawnVfx(const Vfx* vfxTemplate, float destroyDelayTime) {
    if (!vfxTemplate) return nullptr;
    // The first point with the template's anchor id wins. Without a match the result is null,
    // which StartCounter accepts: the timer then runs without a picture.
    for (auto& p : points)
        if (UnitPoint* point = p.Get(); point && point->id == vfxTemplate->spawnPositionId)
            return vfxTemplate->Spawn(point->id, point->vfxsTransform.Get(), destroyDelayTime);
    return nullptr;
}

// Changes the drawn scale and the size the side lists use under one id, so both grow and shrink
// together. Scale stops at 2.5, while size has practically no upper bound.
void Unit::ScaleOverTime(const std::string& id, float amount, float duration,
                         ModifierType modifierType) {
    AddStatTemporaryModifier(&scale, id, amount, duration, 0, 2.5f, false, modifierType, 1,
                             nullptr);
    AddStatTemporaryModifier(&size, id, amount, duration, 0, kLargestStat, false, modifierType, 1,
                             nullptr);
}

void Unit::AddStatTemporaryModifier(Stat* stat, const std::string& id, float amount, float duration,
                                    float minValue, float maxValue, bool addToCurrentValue,
                                    ModifierType modifierType, int maxStack,
                                    std::function<void()> onTimeEnd) {
    if (!stat || isDeath || amount == 0 || id.empty() || !IsActiveAndEnabled()) return;
    auto m = stat->AddTemporaryModifier(id, amount, duration, minValue, maxValue, addToCurrentValue,
                                        modifierType, maxStack);
    // Without a modifier there is nothing to time, and `onTimeEnd` is not called.
    if (!m) return;
    StartRoutine(
        TemporaryModifierRoutine(stat, std::move(m), id, minValue, maxValue, std::move(onTimeEnd)));
}

// The id and the callback are taken by value, because the coroutine outlives the call that started
// it and references to the caller's arguments would dangle.
Routine Unit::TemporaryModifierRoutine(Stat* stat, std::shared_ptr<TemporaryStatModifier> m,
                                       std::string id, float minValue, float maxValue,
                                       std::function<void()> onTimeEnd) {
    // Looks for this very modifier rather than its id, so another one added under the same id does
    // not keep this routine going.
    auto present = [&] {
        return std::find(stat->temporaryModifiers.begin(), stat->temporaryModifiers.end(), m) !=
               stat->temporaryModifiers.end();
    };
    while (m->timeLeft > 0 && present()) {
        // Sleeps at most a second at a time, 2.5 s as 1, 1 and 0.5, so a removed modifier is
        // noticed early and a `timeLeft` changed meanwhile is taken into account.
        float w = std::min(m->timeLeft, 1.0f);
        co_await WaitForSeconds(w);
        m->timeLeft -= w;
    }
    // Removed by someone else: removing by id now could hit a different modifier, and the end
    // callback is skipped.
    if (!present()) co_return;
    stat->RemoveTemporaryModifier(id, minValue, maxValue);
    if (onTimeEnd) onTimeEnd();
}

RoutineHandle Unit::StartCounter(UnitEffect& effect, const std::string& id, float interval,
                                 float duration, const Vfx* vfxTemplate,
                                 std::function<void()> onTimeUpdate,
                                 std::function<void()> onTimeEnd) {
    auto counter = std::make_shared<UnitEffectCounter>();
    counter->id = id;
    counter->interval = interval;
    counter->duration = duration;
    counter->timeLeft = duration;
    counter->vfxTemplate = vfxTemplate;
    counter->vfx.Reset(SpawnVfx(vfxTemplate, 0));
    // Listed before the routine starts, since TimerRoutine takes a counter missing from the list
    // as removed and ends.
    effect.counters.push_back(counter);
    if (!IsActiveAndEnabled()) return {};
    counter->routine =
        StartRoutine(TimerRoutine(&effect, counter, std::move(onTimeUpdate), std::move(onTimeEnd)));
    return counter->routine;
}

RoutineHandle Unit::AddUnitTimer(UnitEffect& effect, const std::string& id, float interval,
                                 float duration, const Vfx* vfxTemplate, bool removeSameTimer,
                                 std::function<void()> onTimeUpdate,
                                 std::function<void()> onTimeEnd) {
    // Timers are the same only if id, interval, duration and template all agree; one id with
    // durations of 3 and 5 gives two timers side by side.
    auto same = std::find_if(effect.counters.begin(), effect.counters.end(), [&](const auto& c) {
        return c->id == id && c->interval == interval && c->duration == duration &&
               c->vfxTemplate == vfxTemplate;
    });
    if (same != effect.counters.end() && removeSameTimer) {
        // Keeps the counter alive past the erase. The replaced timer is cut off without its end
        // callback.
        std::shared_ptr<UnitEffectCounter> old = *same;
        if (Vfx* v = old->vfx.Get()) v->Destroy();
        StopRoutine(old->routine);
        effect.counters.erase(same);
    }
    return StartCounter(effect, id, interval, duration, vfxTemplate, std::move(onTimeUpdate),
                        std::move(onTimeEnd));
}

RoutineHandle Unit::AddUnitTimerWithStack(UnitEffect& effect, const std::string& id, float interval,
                                          float duration, const Vfx* vfxTemplate, int maxStack,
                                          bool resetTimeOnNewStack,
                                          std::function<void()> onTimeUpdate,
                                          std::function<void()> onTimeEnd) {
    auto alike = [&](const auto& c) {
        return c->id == id && c->interval == interval && c->duration == duration &&
               c->vfxTemplate == vfxTemplate;
    };
    int count =
        static_cast<int>(std::count_if(effect.counters.begin(), effect.counters.end(), alike));
    // At the limit the call ends before the time reset below, so with `maxStack` 3 a fourth call
    // neither adds a timer nor prolongs the three.
    if (count >= maxStack) return {};
    // A timer that is asleep still subtracts its current wait on waking: reset to 5 with an
    // interval of 1, it goes on with 4.
    if (resetTimeOnNewStack)
        for (auto& c : effect.counters)
            if (alike(c)) c->timeLeft = duration;
    return StartCounter(effect, id, interval, duration, vfxTemplate, std::move(onTimeUpdate),
                        std::move(onTimeEnd));
}

// Ticks at the start of each interval and not at the end: a duration of 5 with an interval of 2
// ticks at 0, 2 and 4 s, then ends at 5 s after a last wait of 1.
Routine Unit::TimerRoutine(UnitEffect* effect, std::shared_ptr<UnitEffectCounter> counter,
                           std::function<void()> onTimeUpdate, std::function<void()> onTimeEnd) {
    while (true) {
        if (!(counter->timeLeft > 0) || !effect->Contains(counter.get())) {
            // The routine ends itself here: forget the handle before RemoveTimer stops it.
            counter->routine.Reset();
            // If the counter was already taken out of the list, RemoveTimer returns early and the
            // end callback does not run.
            RemoveTimer(*effect, counter, onTimeEnd);
            co_return;
        }
        if (onTimeUpdate) onTimeUpdate();
        // A tick may have killed the unit, which ended every timer.
        if (!effect->Contains(counter.get())) co_return;
        // An interval of 0 would spin: wait at least one frame's worth.
        float w = std::min(counter->timeLeft, counter->interval);
        // With an interval of 0 this waits for all the time left, so such a timer ticks once and
        // ends after its full duration.
        if (!(w > 0)) w = counter->timeLeft;
        co_await WaitForSeconds(w);
        counter->timeLeft -= w;
    }
}

void Unit::RemoveTimer(UnitEffect& effect, const std::shared_ptr<UnitEffectCounter>& counter,
                       const std::function<void()>& action) {
    if (!counter) return;
    if (counter->routine.IsRunning()) StopRoutine(counter->routine);
    counter->routine.Reset();
    auto it = std::find(effect.counters.begin(), effect.counters.end(), counter);
    if (it == effect.counters.end()) return;
    if (Vfx* v = counter->vfx.Get()) v->Destroy();
    effect.counters.erase(std::find(effect.counters.begin(), effect.counters.end(), counter));
    // Asked only after the counter has left the list; the action is skipped while the effect still
    // reports itself running.
    if (action && !effect.IsRunning()) action();
}

void Unit::ResetEffect(UnitEffect& effect) {
    // The list is emptied before anything is destroyed or stopped, so a timer whose own tick led
    // here finds its counter gone and ends. No end callbacks run.
    std::vector<std::shared_ptr<UnitEffectCounter>> all = std::move(effect.counters);
    // A moved-from vector is valid but its content is unspecified; clearing makes it empty for
    // certain.
    effect.counters.clear();
    for (auto& c : all) {
        if (Vfx* v = c->vfx.Get()) v->Destroy();
        if (c->routine.IsRunning()) StopRoutine(c->routine);
        c->routine.Reset();
    }
}

RoutineHandle Unit::OnHealOverTime(const std::string& id, float interval, float duration,
                                   float healthAmount, const Vfx* vfxTemplate) {
    // Equal heals are not replaced but run side by side: 5 health each second for 3 s ticks three
    // times for 15, and two such calls ask for 30.
    return AddUnitTimer(
        healEffect, id, interval, duration, vfxTemplate, false,
        [this, healthAmount] { Heal(healthAmount); }, nullptr);
}

RoutineHandle Unit::OnTakeDamageOverTime(const std::string& id, float interval, float duration,
                                         const Vfx* vfxTemplate, float damageAmount,
                                         bool isCritical) {
    // Each tick goes through the virtual TakeDamage instead of ApplyDamage, so a subclass handles
    // it like any other hit.
    return AddUnitTimer(
        takeDamageEffect, id, interval, duration, vfxTemplate, false,
        [this, damageAmount, isCritical] { TakeDamage(damageAmount, isCritical); }, nullptr);
}

RoutineHandle Unit::OnTakeDamageOverTimeWithStack(const std::string& id, float interval,
                                                  float duration, const Vfx* vfxTemplate,
                                                  float damageAmount, bool isCritical, int maxStack,
                                                  bool resetTimeOnNewStack) {
    // Each stack is a timer of its own: three stacks of 4 damage deal three separate hits of 4 per
    // interval, before any adjustment.
    return AddUnitTimerWithStack(
        takeDamageEffect, id, interval, duration, vfxTemplate, maxStack, resetTimeOnNewStack,
        [this, damageAmount, isCritical] { TakeDamage(damageAmount, isCritical); }, nullptr);
}

void Unit::PlayBodyFlash() {
    SpriteRenderer* body = bodySprite.Get();
    if (!body || !IsActiveAndEnabled()) return;
    // Read once, at the first flash. A later flash may begin while the body is still lightened,
    // and reading then would take the lightened colour for its own.
    if (!bodyColorKnown_) {
        bodyColor_ = body->color;
        bodyColorKnown_ = true;
    }
    StopRoutine(flashRoutine_);
    body->color = bodyColor_;
    flashRoutine_ = StartRoutine(FlashRoutine());
}

Routine Unit::FlashRoutine() {
    float elapsed = 0;
    while (elapsed < kHitFlashSeconds) {
        co_await NextFrame();
        elapsed += Time::DeltaTime();
        // Looked up after each wait, because the sprite may end while the routine sleeps.
        if (SpriteRenderer* body = bodySprite.Get()) {
            // Worked from the stored colour, not the current one, so steps do not add up: a red of
            // 0.4 at 0.1 s becomes 0.4 + 0.6 * 0.5 = 0.7.
            body->color = HitFlashColor(bodyColor_, elapsed);
            // A picture already drawn in its own colours whitens through its material.
            body->material.SetFloat(Material::kFlashAmount, HitFlashAmount(elapsed));
        }
    }
    if (SpriteRenderer* body = bodySprite.Get()) {
        body->color = bodyColor_;
        body->material.SetFloat(Material::kFlashAmount, 0);
    }
}
