/*
 * Keeps a gun's aim, its firing gate and its ammunition. OnCreated finds the sprite and the muzzle
 * and fills the magazine; Aim turns the object, and a later shot reads that rotation. A shot
 * passes CanShoot first and ends with AfterShot, which sets the time the next CanShoot compares
 * against.
 */
#include "battle/laser/Gun.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/render/SpriteRenderer.h"

namespace Entities::Guns {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

void Gun::OnCreated() {
    rend.Reset(GetComponent<SpriteRenderer>());
    if (GameObject* muzzle = GetGameObject()->FindChild("Muzzle"))
        Muzzle.Reset(muzzle->GetTransform());
    ammoRemain = maxAmmo;
}

Vector2 Gun::Position() const {
    Vector3 p = GetTransform()->Position();
    return {p.x, p.y};
}

void Gun::Aim(Vector2 direction) {
    if (direction.SqrMagnitude() < 1e-10f) return;
    const float length = direction.Magnitude();
    if (length > 1e-5f) direction = direction / length;
    // A direction of {-1, 0} turns the gun by 180 degrees, which would leave the sprite upside
    // down; the vertical flip sets it upright again.
    Flip(direction.x > 0);
    GetTransform()->SetRotation(std::atan2(direction.y, direction.x) * kRadToDeg);
}

void Gun::Flip(bool isFlipToRight) {
    if (SpriteRenderer* sprite = rend.Get()) sprite->flipY = !isFlipToRight;
}

bool Gun::CanShoot() const {
    // Written as a negation so that NaN is refused as well as zero and below; AfterShot divides by
    // this rate.
    if (!(fireRate > 0)) {
        Log::Error("gun '{}' has a fire rate of {}; it cannot shoot", GetGameObject()->Name(),
                   fireRate);
        return false;
    }
    return Time::GameTime() >= NextShootTime && ammoRemain > 0;
}

void Gun::AfterShot() {
    // At 2 shots per second, a shot at 10 s allows the next one at 10.5 s.
    NextShootTime = static_cast<float>(Time::GameTime()) + 1.0f / fireRate;
    ammoRemain -= 1;
}

Vector3 Gun::MuzzlePosition() const {
    Transform* muzzle = Muzzle.Get();
    // A gun without a muzzle child fires from its own position.
    return muzzle ? muzzle->Position() : GetTransform()->Position();
}

Vector2 Gun::Right() const {
    const float r = GetTransform()->Rotation() * kDegToRad;
    return {std::cos(r), std::sin(r)};
}

void Gun::Shoot() {
    if (!CanShoot()) return;
    const Vector3 at = MuzzlePosition();
    const float rotation = GetTransform()->Rotation();
    for (GameObject* tmpl : {muzzleFlashEffect.Get(), bulletTemplate.Get()}) {
        // Either template may be unset; the shot still costs a round.
        if (!tmpl) continue;
        if (GameObject* copy = Instantiate(*tmpl)) {
            copy->GetTransform()->SetPosition(at);
            copy->GetTransform()->SetRotation(rotation);
        }
    }
    AfterShot();
}

}  // namespace Entities::Guns
