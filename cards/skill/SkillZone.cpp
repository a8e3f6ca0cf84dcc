/*
 * Connects a zone to its trigger collider and keeps a list of the timers it has started on units.
 * Activation subscribes to enter and exit, which reach the derived zone through OnAreaEnter and
 * OnAreaExit; deactivation unsubscribes. A derived zone registers timers with Track and ends them
 * with Untrack or EndAll. Entries are matched by life, not just by unit pointer.
 */
#include "cards/skill/SkillZone.h"

#include <algorithm>

#include "battle/units/Unit.h"
#include "cards/skill/SkillCard.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

// Any missing link on the way, from the collider to the unit, gives null.
Unit* SkillZone::BottomUnit(const Collider2D* collider, bool byGrandparent) {
    if (!collider || !collider->CompareTag("CharacterTriggerBottom")) return nullptr;
    GameObject* o = collider->GetGameObject();
    if (byGrandparent) {
        GameObject* parent = o ? o->Parent() : nullptr;
        GameObject* grand = parent ? parent->Parent() : nullptr;
        return grand ? grand->GetComponent<Unit>() : nullptr;
    }
    auto* ref = o ? o->GetComponent<UnitTriggerReference>() : nullptr;
    return ref ? ref->unit.Get() : nullptr;
}

void SkillZone::OnActivated() {
    CoreBehaviour::OnActivated();
    Collider2D* c = GetComponent<Collider2D>();
    trigger_.Reset(c);
    if (!c) return;
    // The callbacks hold a reference that can turn null instead of a bare pointer, so a call
    // arriving after the zone is gone or disabled does nothing.
    Ref<SkillZone> self(this);
    enterToken_ = c->onTriggerEnter.Add([self](Collider2D* other) {
        if (SkillZone* live = self.Get(); live && live->IsActiveAndEnabled())
            live->OnAreaEnter(other);
    });
    exitToken_ = c->onTriggerExit.Add([self](Collider2D* other) {
        if (SkillZone* live = self.Get(); live && live->IsActiveAndEnabled())
            live->OnAreaExit(other);
    });
}

void SkillZone::OnDeactivated() {
    // Removes just the callbacks; the tracked timers are left to EndAll.
    if (Collider2D* c = trigger_.Get()) {
        c->onTriggerEnter.Remove(enterToken_);
        c->onTriggerExit.Remove(exitToken_);
    }
    enterToken_ = exitToken_ = 0;
    CoreBehaviour::OnDeactivated();
}

void SkillZone::Track(Unit* unit, UnitEffect& effect, RoutineHandle handle) {
    // A timer that is not running has nothing to end later, so it is not stored. The effect is
    // kept as a pointer and must outlive its entry.
    if (!unit || !handle.IsRunning()) return;
    tracked_.push_back({UnitLife(unit), &effect, std::move(handle)});
}

bool SkillZone::Untrack(Unit* unit) {
    auto it = std::find_if(tracked_.begin(), tracked_.end(),
                           [unit](const Entry& e) { return e.life.Is(unit); });
    if (it == tracked_.end()) return false;
    // Copied and erased before the timer ends, so the list is already up to date if ending it
    // leads back into the zone.
    Entry e = *it;
    tracked_.erase(it);
    SkillCard::EndTimer(unit, *e.effect, e.handle);
    return true;
}

void SkillZone::EndAll() {
    // Moved out first for the same reason: the loop walks a local list that later calls to the
    // zone cannot change.
    std::vector<Entry> all = std::move(tracked_);
    tracked_.clear();
    for (Entry& e : all)
        // A unit that died or came back as another fighter keeps nothing of this zone.
        if (Unit* unit = e.life.Get()) SkillCard::EndTimer(unit, *e.effect, e.handle);
}

bool SkillZone::Tracks(const Unit* unit) const {
    return std::any_of(tracked_.begin(), tracked_.end(),
                       [unit](const Entry& e) { return e.life.Is(unit); });
}
