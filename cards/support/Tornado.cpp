/*
 * Moves the tornado in a straight line from where it stands to a target, and stuns and pushes back
 * fighters it touches. Init sets up the crossing, Tick advances it and returns the object to the
 * battle pool at the end. Touches arrive through the collider's trigger event, which is subscribed
 * on activation and dropped on deactivation.
 */
#include "cards/support/Tornado.h"

#include <algorithm>
#include <cmath>

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "battle/campaign/Map.h"
#include "battle/units/Character.h"
#include "cards/skill/SkillZone.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/tween/Tween.h"

void Tornado::OnActivated() {
    CoreBehaviour::OnActivated();
    if (Collider2D* c = GetComponent<Collider2D>()) {
        Ref<Tornado> self(this);
        enterToken_ = c->onTriggerEnter.Add([self](Collider2D* other) {
            if (Tornado* t = self.Get()) t->OnTouch(other);
        });
    }
}

void Tornado::OnDeactivated() {
    // The object is pooled and activated again later; a handler left behind would make one touch
    // count twice.
    if (Collider2D* c = GetComponent<Collider2D>()) c->onTriggerEnter.Remove(enterToken_);
    enterToken_ = 0;
    CoreBehaviour::OnDeactivated();
}

void Tornado::Init(Vector3 to, float travel, float chance) {
    // The start is read from the transform, so the tornado must be placed before Init is called.
    startPosition = GetTransform()->Position();
    target = to;
    duration = travel;
    captureChance = chance;
    // A reused tornado would otherwise carry on from its last crossing and arrive at once.
    elapsed = 0;
}

void Tornado::Tick() {
    elapsed += Time::DeltaTime();
    // A crossing of no length arrives at once.
    const float t = duration > 0 ? std::clamp(elapsed / duration, 0.0f, 1.0f) : 1.0f;
    GetTransform()->SetPosition(startPosition + (target - startPosition) * t);
    if (t >= 1) BattlePool::Despawn(GetGameObject());
}

void Tornado::OnTouch(Collider2D* collider) {
    auto* fighter = dynamic_cast<Character*>(SkillZone::BottomUnit(collider));
    if (!fighter || fighter->isDeath || !fighter->IsTargetable()) return;
    if (captureChance < static_cast<float>(Random::Range(0, 100))) return;
    fighter->OnStun("Tornado", 1, stunVfxTemplate, {});
    PushCharacterToBase(fighter);
}

void Tornado::PushCharacterToBase(Character* character) {
    BattleController* battle = BattleController::CachedInstance();
    Map* map = battle ? battle->map.Get() : nullptr;
    if (!character || !map) return;
    // This is the base the fighter attacks; the push goes the opposite way.
    Transform* away = nullptr;
    if (battle->allies.Contains(character))
        away = map->baseEnemyPos.Get();
    else if (battle->enemies.Contains(character))
        away = map->baseAllyPos.Get();
    if (!away) return;
    const Vector3 from = character->BottomPosition();
    Vector3 d = away->Position() - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
    // A fighter standing on the base position has no direction, and dividing by its zero length is
    // avoided.
    d = length < 0.00001f ? Vector3{} : d * (1.0f / length);
    Transform* body = character->GetTransform();
    Vector3 to = body->Position();
    // Just x changes, so the fighter keeps its height. At x 2 with the attacked base level with it
    // at x 10, d.x is 1 and a pushDistance of 1 ends at x 1.
    to.x = from.x - d.x * pushDistance;
    Tween::Move(body, to, pushDuration).SetUpdate(false);
}
