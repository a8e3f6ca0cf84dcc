// The world camera: where the view is, how much of the world it shows, screen-to-world and
// back, and a position shake.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

class Camera : public Behaviour {
public:
    Camera() = default;
    Camera(const Camera& other)
        : Behaviour(other),
          orthographicSize(other.orthographicSize),
          screenSize(other.screenSize),
          backgroundColor(other.backgroundColor) {}

    // Half of the world height shown.
    float orthographicSize = 5;
    // Pixels of the screen the view fills (the portrait canvas by default).
    Vector2 screenSize{1080, 1920};
    Color backgroundColor{0.35f, 0.6f, 0.85f, 1};

    // The main camera of the running scenes (the last one activated), or null.
    static Camera* Main();
    // Screen pixels (origin bottom left) to world, at the camera's z; and back.
    Vector3 ScreenToWorldPoint(Vector2 screen) const;
    Vector2 WorldToScreenPoint(Vector3 world) const;
    float Aspect() const { return screenSize.y > 0 ? screenSize.x / screenSize.y : 1; }

    // Shakes the position for `duration` seconds of game time: `strength` world units at most,
    // `vibrato` moves per second, `randomness` in degrees of direction change, fading out when
    // asked. The camera returns to where it was.
    void Shake(float duration, float strength, int vibrato = 10, float randomness = 90,
               bool fadeOut = true);
    bool IsShaking() const { return shakeRoutine_.IsRunning(); }

protected:
    void OnActivated() override;
    void OnDeactivated() override;

private:
    Routine ShakeRoutine(float duration, float strength, int vibrato, float randomness,
                         bool fadeOut);
    RoutineHandle shakeRoutine_;
    Vector3 restPosition_{};
};
