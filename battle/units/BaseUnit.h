// The two bases: instantiated once per battle, never dodging, showing their health as a number,
// and ending the battle through their death callback.
#pragma once

#include <functional>
#include <string>

#include "battle/units/Unit.h"
#include "progression/loot/LootItem.h"

class BaseUnit : public Unit {
public:
    Ref<GameObject> destructionVfx;
    Ref<Transform> spritesTransform;
    Ref<Transform> spawnCharacterTransformFrom;
    Ref<Transform> spawnCharacterTransformTo;
    Ref<Transform> destructionTransform;
    Ref<Transform> destructionVfxTransform;
    std::string baseBreakVfx;
    // The picture of the fallen base, shown in its place once it is destroyed (none: unchanged).
    std::string ruinedSprite;
    // The explosion's template, kept outside the scene.
    const GameObject* destructionVfxTemplate = nullptr;

    bool IsBase() const override { return true; }
    Unit* Spawn(Vector3 pos, Transform* parent, float lifespan) const override;
    void UpdateHealthBar() override;
    void TakeDameEffect() override;
    // Sound, explosion, camera shake, the ruin in its place and the sprites moving to their
    // destruction point; `onComplete` at the end.
    void OnDestruction(std::function<void()> onComplete);

protected:
    // A battle ends once: after it has left InProgress, no hit changes a base.
    bool BattleAcceptsDamage() const;
    void BaseTakeDamage(float damageAmount, bool isCritical);
    void BaseDie(UnitList& ownSide, bool isAllyBase);

private:
    Routine MoveSprites(Vector3 to, float duration, std::function<void()> onComplete);
};

class BaseAlly : public BaseUnit {
public:
    void Init() override;
    void InitStats() override;
    void Die() override;
    void TakeDamage(float damageAmount, bool isCritical) override;
    void OnUpgradeBaseHealth();

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    UnitList* OwnSideList() const override;

private:
    uint64_t upgradeToken_ = 0;
};

class BaseEnemy : public BaseUnit {
public:
    // Paid out from the base's damage callback, hit by hit.
    std::vector<LootItem> lootItems;

    void Init() override;
    void Die() override;
    void TakeDamage(float damageAmount, bool isCritical) override;

protected:
    UnitList* OwnSideList() const override;
};
