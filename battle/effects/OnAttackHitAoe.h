// The area splash of a strike: every other enemy fighter whose body touches the splash area
// takes a share of a strike rolled in advance. The electric kind also draws a lightning line
// from the weapon through the target and every fighter it hit.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "battle/effects/OnAttackHitEffect.h"

class Collider2D;
class Vfx;
class LineCtrller;
class Weapon;

class OnAttackHitAoe : public OnAttackHitEffect {
public:
    OnAttackHitAoe() = default;
    OnAttackHitAoe(const OnAttackHitAoe& other);

    // The splash strike: (damage, critical).
    std::pair<float, bool> totalDamage{0.0f, false};
    // Percent of the weapon's rolled damage.
    float damagePercent = 0;
    Ref<Collider2D> aoeCollider2d;
    Ref<Vfx> hitVfx;

    // Rolls the splash strike again with the weapon's damage and its wielder's critical chance,
    // and rolls it anew whenever the weapon's damage changes.
    void Init(Weapon* weaponAttack, Unit* unitTarget) override;
    void Active() override;
    void ResetToDefault() override;
    // Without weapon nothing happens.
    void SetTotalDamage(Weapon* weapon);

protected:
    void DropSubscriptions() override;
    // Splashes every enemy fighter touching the area except the target; each one hit is handed
    // to `onHit` after its damage and before its hit effect.
    template <class OnHit>
    void Splash(OnHit onHit);
    // The same for kinds defined elsewhere.
    void SplashEach(const std::function<void(Unit*)>& onHit);

private:
    Ref<Weapon> rolledWith_;
    uint64_t damageToken_ = 0;
};

class OnAttackHitElectric : public OnAttackHitAoe {
public:
    OnAttackHitElectric() = default;
    OnAttackHitElectric(const OnAttackHitElectric& other);

    Ref<LineCtrller> electricLine;

    void Active() override;
};
