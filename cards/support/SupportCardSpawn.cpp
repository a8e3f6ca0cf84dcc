/*
 * Turns the running battle into spawn positions and parents for the cards, and evaluates stats on
 * clones. The battle is looked up anew at each call, so nothing is cached between battles. Without
 * one, positions fall back to the origin and parents to null.
 */
#include "cards/support/SupportCardSpawn.h"

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "battle/campaign/Map.h"
#include "battle/units/BaseUnit.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace {
// Orders the ends first, so a band placed upside down still works: Between(3, -1) draws from -1 to
// 3.
float Between(float a, float b) {
    return a < b ? Random::Range(a, b) : Random::Range(b, a);
}
}  // namespace

float CalculatedOf(const Stat& stat, float minValue, float maxValue) {
    Stat clone = stat.CloneStat();
    // Init must precede the read, so that the value is worked out within the caller's bounds.
    clone.Init(minValue, maxValue);
    return clone.GetCalculatedBaseValue();
}

namespace SupportCardSpawn {
Vector3 AllySpawnPoint() {
    BattleController* battle = BattleController::CachedInstance();
    if (!battle) return {};
    if (BaseAlly* base = battle->baseAlly.Get()) {
        Transform* from = base->spawnCharacterTransformFrom.Get();
        Transform* to = base->spawnCharacterTransformTo.Get();
        // Both ends are needed for a band; with either missing, the map's lane bounds below take
        // over.
        if (from && to) {
            const Vector3 a = from->Position(), b = to->Position();
            return {a.x, Between(a.y, b.y), a.z};
        }
    }
    Map* map = battle->map.Get();
    if (!map || !map->baseAllyPos || !map->lowerBoundPos || !map->upperBoundPos) return {};
    const Vector3 base = map->baseAllyPos->Position();
    return {base.x, Between(map->lowerBoundPos->Position().y, map->upperBoundPos->Position().y),
            base.z};
}

// Has no fallback to the map, unlike AllySpawnPoint, and takes only height and depth from the
// base, with x fixed at 0.
Vector3 CenterSpawnPoint() {
    BattleController* battle = BattleController::CachedInstance();
    BaseAlly* base = battle ? battle->baseAlly.Get() : nullptr;
    Transform* from = base ? base->spawnCharacterTransformFrom.Get() : nullptr;
    Transform* to = base ? base->spawnCharacterTransformTo.Get() : nullptr;
    if (!from || !to) return {};
    return {0, Between(from->Position().y, to->Position().y), from->Position().z};
}

Transform* CharactersParent() {
    BattleController* battle = BattleController::CachedInstance();
    return battle ? battle->charactersTransform.Get() : nullptr;
}

Transform* VfxParent() {
    BattleController* battle = BattleController::CachedInstance();
    return battle ? battle->vfxsTransform.Get() : nullptr;
}

GameObject* SpawnEffect(const GameObject* templateObject) {
    if (!templateObject) return nullptr;
    Transform* parent = VfxParent();
    GameObject* copy =
        BattlePool::Spawn(*templateObject, parent ? parent->GetGameObject() : nullptr);
    // Set after parenting and in world space, so neither the parent's offset nor the copy's last
    // use shifts the effect.
    if (copy) copy->GetTransform()->SetPosition({0, 0, 0});
    return copy;
}
}  // namespace SupportCardSpawn
