// The root of every dialog: a behaviour with an animator and virtual open and close.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"

class Popup : public CoreBehaviour {
public:
    // Plays "OnOpen" and "OnClose"; a popup without one opens and closes at once.
    Ref<Animator> animator;

    virtual void Open() {}
    virtual void Close() {}
};
