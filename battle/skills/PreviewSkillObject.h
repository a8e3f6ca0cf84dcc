// The sprite that follows the finger while a drag-and-drop skill card is dragged: white where a
// drop would cast, red where it would not.
#pragma once

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"

class PreviewSkillObject : public CoreBehaviour {
public:
    Ref<SpriteRenderer> spriteRenderer;

    void SetStatus(bool ok);
};
