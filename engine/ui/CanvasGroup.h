// Alpha and input switches for a whole subtree of the UI.
#pragma once

#include "engine/core/Component.h"
#include "engine/ui/Tracked.h"

class GameObject;

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    // Buttons and other controls below it take input only while every group above allows it.
    bool interactable = true;
    // When false, nothing below it is hit by the pointer: touches pass through to what is under.
    Tracked<bool> blocksRaycasts{FieldOwner(this), true};
    // Stops the walk up: groups above this one do not count for its subtree.
    Tracked<bool> ignoreParentGroups{FieldOwner(this), false};

    // The product of the alphas of the enabled groups on `object` and above it.
    static float EffectiveAlpha(const GameObject* object);
    // Whether every enabled group on `object` and above it is interactable.
    static bool AllowsInteraction(const GameObject* object);
    // Whether every enabled group on `object` and above it blocks raycasts.
    static bool AllowsRaycasts(const GameObject* object);
};
