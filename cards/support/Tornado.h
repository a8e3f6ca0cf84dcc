// The tornado of Tornado Land: crosses from one base to the other on game time; a fighter it
// touches may be stunned and thrown back toward its own base.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/math/Vector.h"

class Character;
class Collider2D;
class Vfx;

class Tornado : public CoreBehaviour {
public:
    Vector3 startPosition{};
    Vector3 target{};
    float duration = 0;
    // Percent, against a whole number from 0 to 99.
    float captureChance = 0;
    float elapsed = 0;
    const Vfx* stunVfxTemplate = nullptr;
    float pushDistance = 1;
    float pushDuration = 0.3f;

    void Init(Vector3 target, float duration, float captureChance);
    void PushCharacterToBase(Character* character);

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;

private:
    void OnTouch(Collider2D* collider);
    uint64_t enterToken_ = 0;
};
