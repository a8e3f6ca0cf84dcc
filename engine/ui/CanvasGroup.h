// Alpha and input switches for a whole subtree of the UI.
#pragma once

#include "engine/core/Component.h"

class CanvasGroup : public Behaviour {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};
