// The four loot kinds: battle coins, support-card experience, and the survival event's coins
// and experience. Each credits its counter the moment a drop is spawned (so a drop that never
// lands loses nothing) and sends one drop flying to that counter.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/math/Vector.h"
#include "progression/loot/LootItem.h"

class Text;
class Transform;

// Coins of a campaign battle: the enemy base pays before each hit, an enemy at its death.
class LootCoin : public LootItemType {
public:
    void Init(Unit* unit, Stat* amountStat) const override;
    void SpawnCoinDrop(Transform* startPos, int64_t coinAmount) const;
};

// Support-card experience, dropped by enemies while the support cards are unlocked.
class LootSupportCardExp : public LootItemType {
public:
    void Init(Unit* unit, Stat* amountStat) const override;
    void SpawnExpDrop(Transform* startPos, int64_t expAmount) const;
};

class LootSurvivalEventCoin : public LootItemType {
public:
    void Init(Unit* unit, Stat* amountStat) const override;
    void SpawnCoinDrop(Transform* startPos, int64_t coinAmount) const;
};

class LootSurvivalEventExp : public LootItemType {
public:
    void Init(Unit* unit, Stat* amountStat) const override;
    void SpawnExpDrop(Transform* startPos, int64_t expAmount) const;
};

namespace loot_detail {
using SpawnDrop = std::function<void(Transform* startPos, int64_t amount)>;
// The enemy-base hook: before each hit the damage (the killing hit only what health was
// left) becomes the stat's base; the rounded result, at least 1, is dropped.
void HookBaseDamage(Unit* unit, Stat* amountStat, SpawnDrop spawn);
// The enemy hook: at death the rounded stat value is dropped.
void HookEnemyDeath(Unit* unit, Stat* amountStat, SpawnDrop spawn);
// Rounds half away from zero (2.5 gives 3).
int64_t RoundAmount(float value);
// Where a drop flying to `counter` ends: the counter's screen point in the world.
Vector3 CounterWorldPoint(const Text* counter);
// Spawns the item's drop from `startPos` to `counter`; `onLanded` runs when it lands.
void SendDrop(const Item* item, Transform* startPos, const Text* counter,
              std::function<void()> onLanded);
}  // namespace loot_detail
