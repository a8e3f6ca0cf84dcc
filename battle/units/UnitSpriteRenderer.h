// The parts of a base's picture: each flashes when the base is hit; and the selection marker
// that drag-and-drop cards show under a fighter.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

class SpriteRenderer;
class Character;

class UnitSpriteRenderer : public CoreBehaviour {
public:
    Ref<SpriteRenderer> spriteRenderer;

    // Lightens the sprite to half white over 0.1 s and back over 0.1 s.
    void PlayFlashEffect();

protected:
    void OnCreated() override;
    void OnDeactivated() override;

private:
    Routine Flash();
    RoutineHandle flashRoutine_;
    Color defaultColor_{};
};

class CharacterSelected : public CoreBehaviour {
public:
    Vector2 belowIconDefaultSize{1, 0.3f};
    Ref<SpriteRenderer> belowIcon;
    Ref<GameObject> aboveIcon;

    void Init(Character* character);
};
