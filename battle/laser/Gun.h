// The kit's guns: aiming turns the gun (and flips its sprite when it points left); a shot is
// allowed once per 1/fireRate seconds of game time while ammunition lasts. The plain gun
// copies a bullet template at its muzzle; the laser gun (LazeGun.h) fires its beam instead.
#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"

class GameObject;
class SpriteRenderer;

namespace Entities::Guns {

class Gun : public Behaviour {
public:
    // Object templates (kept outside the scene by whoever builds the gun).
    Ref<GameObject> bulletTemplate;
    Ref<GameObject> muzzleFlashEffect;
    int32_t maxAmmo = 10;
    // Shots per second.
    float fireRate = 2;
    int32_t ammoRemain = 0;
    // The child named "Muzzle".
    Ref<Transform> Muzzle;
    // Game time of the next allowed shot.
    float NextShootTime = 0;
    Ref<SpriteRenderer> rend;

    Vector2 Position() const;
    void ResetAmmo() { ammoRemain = maxAmmo; }
    void AddAmmo() { ammoRemain += maxAmmo; }
    // Ignores a direction of (almost) no length.
    void Aim(Vector2 direction);
    // The sprite is flipped vertically exactly when the gun does not point right.
    void Flip(bool isFlipToRight);
    virtual void Shoot();

protected:
    void OnCreated() override;
    // The shared gate of every shot: its time has come and ammunition is left.
    bool CanShoot() const;
    // The bookkeeping after a shot: the next allowed time and one round less.
    void AfterShot();
    Vector3 MuzzlePosition() const;
    // The gun's right axis in the world.
    Vector2 Right() const;
};

}  // namespace Entities::Guns
