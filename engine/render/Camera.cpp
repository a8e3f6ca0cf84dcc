/*
 * Tracks the main camera in one shared reference, converts between screen pixels and world units
 * for an orthographic view, and shakes the position with a routine. Shake records the rest
 * position, ShakeRoutine places the camera around it, and every way a shake ends here puts the
 * camera back there.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace {
Ref<Camera>& MainRef() {
    static Ref<Camera> main;
    return main;
}
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}  // namespace

Camera* Camera::Main() {
    return MainRef().Get();
}

void Camera::OnActivated() {
    MainRef().Reset(this);
}

void Camera::OnDeactivated() {
    if (shakeRoutine_.IsRunning()) GetTransform()->SetPosition(restPosition_);
    // Only the current main camera clears the reference, so one activated later keeps its place.
    if (MainRef().Get() == this) MainRef().Reset();
}

Vector3 Camera::ScreenToWorldPoint(Vector2 screen) const {
    Vector3 pos = GetTransform() ? GetTransform()->Position() : Vector3{};
    if (screenSize.x <= 0 || screenSize.y <= 0) return pos;
    float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    // With the defaults, the aspect is 0.5625 and half the width 2.8125, so pixel (1080, 960) lies
    // 2.8125 units right of the camera at its own height.
    return {pos.x + (screen.x / screenSize.x * 2 - 1) * halfW,
            pos.y + (screen.y / screenSize.y * 2 - 1) * halfH, pos.z};
}

Vector2 Camera::WorldToScreenPoint(Vector3 world) const {
    Vector3 pos = GetTransform() ? GetTransform()->Position() : Vector3{};
    float halfH = orthographicSize, halfW = orthographicSize * Aspect();
    if (halfH <= 0 || halfW <= 0) return {};
    return {((world.x - pos.x) / halfW + 1) * 0.5f * screenSize.x,
            ((world.y - pos.y) / halfH + 1) * 0.5f * screenSize.y};
}

void Camera::Shake(float duration, float strength, int vibrato, float randomness, bool fadeOut) {
    if (!IsActiveAndEnabled() || !(duration > 0)) return;
    // The old shake is undone first, or its momentary offset would be recorded as the new rest
    // position.
    if (shakeRoutine_.IsRunning()) {
        StopRoutine(shakeRoutine_);
        GetTransform()->SetPosition(restPosition_);
    }
    restPosition_ = GetTransform()->Position();
    shakeRoutine_ = StartRoutine(ShakeRoutine(duration, strength, vibrato, randomness, fadeOut));
}

Routine Camera::ShakeRoutine(float duration, float strength, int vibrato, float randomness,
                             bool fadeOut) {
    const float step = 1.0f / std::max(1, vibrato);
    float elapsed = 0;
    float angle = Random::Range(0.0f, 360.0f);
    while (elapsed < duration) {
        float k = fadeOut ? 1 - elapsed / duration : 1;
        // Half a turn plus a random part throws the camera to roughly the other side: a randomness
        // of 90 turns it by 90 to 270 degrees.
        angle += 180 + Random::Range(-randomness, randomness);
        Vector3 offset{std::cos(angle * kDegToRad) * strength * k,
                       std::sin(angle * kDegToRad) * strength * k, 0};
        GetTransform()->SetPosition(restPosition_ + offset);
        // Each offset is held for one step, 0.1 s at a vibrato of 10, or until the duration runs
        // out.
        double until = Time::GameTime() + step;
        while (Time::GameTime() < until && elapsed < duration) {
            co_await NextFrame();
            elapsed += Time::DeltaTime();
        }
    }
    GetTransform()->SetPosition(restPosition_);
}
