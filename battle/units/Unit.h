// The base of every battle entity (fighters and bases): its four common stats, health bar,
// anchors, damage and heal pipeline, named timers and temporary stat changes.
#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/units/UnitEffect.h"
#include "battle/units/UnitList.h"
#include "core/base/CoreBehaviour.h"
#include "core/stats/Stat.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/events/Action.h"
#include "engine/math/Vector.h"

class HealthBar;
class Vfx;
class SpriteRenderer;

inline constexpr float kLargestStat = std::numeric_limits<float>::max();

class Unit : public CoreBehaviour, private TransformListener {
protected:
    // A value a copy does not take from its original (what is worked out from the original's
    // own objects).
    template <class T>
    struct NotCopied {
        T value{};
        NotCopied() = default;
        NotCopied(const NotCopied&) {}
        NotCopied& operator=(const NotCopied&) { return *this; }
    };

private:
    // First, and together with the centre and size below: what the sides' search reads of
    // every unit every frame. While the unit hears every change of the transforms from its
    // centre up to its own (see WatchPlacement), the centre's world position is kept until one
    // of them changes, a transform above the unit changes or any object ends; otherwise it is
    // kept while the unit's own placement and the frame are the same.
    mutable Vector3 cachedCenter_{};
    bool isTargetableUnit = true;
    NotCopied<bool> placementWatched_;
    mutable bool centerKnown_ = false;
    mutable uint64_t cachedFrame_ = ~uint64_t{0};
    mutable uint64_t cachedRootStamp_ = 0;
    // The transforms' clock and the count of ended objects when the centre was worked out.
    mutable uint64_t cachedAt_ = 0;
    mutable uint64_t endedAt_ = 0;

public:
    // A unit freed without its destruction hook still leaves the lists it is in.
    ~Unit() override;

    Ref<UnitPoint> center;
    Stat size;
    Stat scale{1};
    Stat health;
    // Percent added to every damage taken (+20 takes 120 %, -75 takes 25 %).
    Stat damageAdjustment;
    Ref<HealthBar> healthBar;
    Ref<UnitPoint> attackTo;
    Ref<UnitPoint> bottom;
    std::vector<Ref<UnitPoint>> points;
    bool isCharacterCloneStat = false;
    bool isDeath = false;
    UnitEffect takeDamageEffect;
    UnitEffect healEffect;
    Action<> onDie;
    Action<float> onBeforeTakeDamage;
    Action<float> onAfterTakeDamage;
    // The drawn body (the window shows it; the hit flash lightens it).
    Ref<SpriteRenderer> bodySprite;

    // Called on a template: a live copy at world position `pos` under `parent`, initialised;
    // with `lifespan` > 0 it dies after that many seconds. Unit itself makes nothing.
    virtual Unit* Spawn(Vector3 pos, Transform* parent, float lifespan) const { return nullptr; }
    template <class T>
    T* Spawn(Vector3 pos, Transform* parent, float lifespan) const {
        return dynamic_cast<T*>(Spawn(pos, parent, lifespan));
    }
    virtual void Init();
    virtual void InitStats();
    virtual void ResetWhenInit();
    virtual void Die() {}
    virtual void ResetWhenDie();
    virtual void ScaleOverTime(const std::string& id, float amount, float duration,
                               ModifierType modifierType);
    virtual void TakeDamage(float damageAmount, bool isCritical) {}
    virtual void Heal(float healthAmount);
    virtual void UpdateHealthBar();
    virtual void TakeDameEffect() {}
    virtual void OnBattleFinish();

    void DieAfterTime(float duration);
    // A copy of the template at this unit's point of the template's anchor id, or null.
    Vfx* SpawnVfx(const Vfx* vfxTemplate, float destroyDelayTime);

    void AddStatTemporaryModifier(Stat* stat, const std::string& id, float amount, float duration,
                                  float minValue, float maxValue, bool addToCurrentValue,
                                  ModifierType modifierType, int maxStack,
                                  std::function<void()> onTimeEnd);
    RoutineHandle AddUnitTimer(UnitEffect& unitEffect, const std::string& id, float interval,
                               float duration, const Vfx* vfxTemplate, bool removeSameTimer,
                               std::function<void()> onTimeUpdate, std::function<void()> onTimeEnd);
    RoutineHandle AddUnitTimerWithStack(UnitEffect& unitEffect, const std::string& id,
                                        float interval, float duration, const Vfx* vfxTemplate,
                                        int maxStack, bool resetTimeOnNewStack,
                                        std::function<void()> onTimeUpdate,
                                        std::function<void()> onTimeEnd);
    void RemoveTimer(UnitEffect& unitTimer, const std::shared_ptr<UnitEffectCounter>& normalTimer,
                     const std::function<void()>& action);
    void ResetEffect(UnitEffect& unitEffect);
    RoutineHandle OnHealOverTime(const std::string& id, float interval, float duration,
                                 float healthAmount, const Vfx* vfxTemplate);
    RoutineHandle OnTakeDamageOverTime(const std::string& id, float interval, float duration,
                                       const Vfx* vfxTemplate, float damageAmount, bool isCritical);
    RoutineHandle OnTakeDamageOverTimeWithStack(const std::string& id, float interval,
                                                float duration, const Vfx* vfxTemplate,
                                                float damageAmount, bool isCritical, int maxStack,
                                                bool resetTimeOnNewStack);

    // Bases are never chosen by fighters that do not attack bases.
    virtual bool IsBase() const { return false; }
    // Health left as a fraction of the maximum (0 with no maximum).
    float HealthFraction() const;
    Vector3 CenterPosition() const;
    Vector3 BottomPosition() const;
    // Whether fighters may choose this unit. The sides' search keeps a copy beside each
    // unit's centre, so a change goes through the setter, which tells the sides.
    bool IsTargetable() const { return isTargetableUnit; }
    void SetTargetable(bool targetable);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void OnDestroyed() override;

    // The steps of the damage pipeline shared by fighters and bases, after the dodge roll.
    void ApplyDamage(float damageAmount, bool isCritical, bool isBase);
    // The unit's side list in the battle controller (null for a unit of no side).
    virtual UnitList* OwnSideList() const { return nullptr; }
    void LeaveOwnSide();
    void SetHealthBarShown(bool shown);
    void ScaleAnimation();
    // Lightens the body sprite for a moment, as a hit flash.
    void PlayBodyFlash();

private:
    friend class UnitList;
    // A list this unit is in, and where in it.
    struct SideEntry {
        std::shared_ptr<UnitList*> list;
        uint32_t listIndex = 0;
    };
    // The centre moved or the size changed: the side lists' search entries follow.
    void OnTransformChanged() override {
        centerKnown_ = false;
        NotifySides();
    }
    // The unit or a part between it and its centre moved to another parent: what the sides
    // know of where the unit hangs is worked out again.
    void OnTransformParentChanged() override;
    void NotifySides() const;
    void LeaveAllSides();
    // Makes the unit the listener of its own transform and of those between it and its
    // centre, so that it hears every change of its centre's placement but those above it.
    void WatchPlacement();
    void UnwatchPlacement();
    // Whether the transforms above the unit's own are unchanged since clock value `at`.
    static bool AboveUnchangedSince(const Transform* own, uint64_t at);
    bool PlacementWatched() const { return placementWatched_.value; }
    NotCopied<std::vector<Ref<Transform>>> watchedParts_;

    // A copy (a pooled fighter made from its template) is in no list.
    struct SideEntries {
        std::vector<SideEntry> entries;
        SideEntries() = default;
        SideEntries(const SideEntries&) {}
        SideEntries& operator=(const SideEntries&) { return *this; }
    };
    SideEntries sides_;
    uint64_t sizeSubscription_ = 0;
    Routine TimerRoutine(UnitEffect* effect, std::shared_ptr<UnitEffectCounter> counter,
                         std::function<void()> onTimeUpdate, std::function<void()> onTimeEnd);
    Routine TemporaryModifierRoutine(Stat* stat, std::shared_ptr<TemporaryStatModifier> modifier,
                                     std::string id, float minValue, float maxValue,
                                     std::function<void()> onTimeEnd);
    Routine DieAfterTimeRoutine(float duration);
    Routine ScaleRoutine(Vector3 to, float duration);
    Routine FlashRoutine();
    RoutineHandle StartCounter(UnitEffect& effect, const std::string& id, float interval,
                               float duration, const Vfx* vfxTemplate,
                               std::function<void()> onTimeUpdate, std::function<void()> onTimeEnd);

    uint64_t healthSubscription_ = 0;
    uint64_t scaleSubscription_ = 0;
    RoutineHandle scaleTween_;
    RoutineHandle flashRoutine_;
    Color bodyColor_{};
    bool bodyColorKnown_ = false;
};
