// A blocker with a hole: an invisible (or dimming) graphic that takes every press except those
// over its target, so that only the highlighted control can be pressed while a tutorial points
// at it. Without a target (or with the target hidden) it blocks everywhere.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

class RaycastHole : public Graphic {
public:
    // The control left pressable; its rectangle, wherever it is drawn, is the hole.
    Ref<GameObject> target;

    bool IsRaycastLocationValid(Vector2 canvasPoint) const override;
    // Whether a point in canvas units falls inside the target's rectangle.
    bool InHole(Vector2 canvasPoint) const;
};
