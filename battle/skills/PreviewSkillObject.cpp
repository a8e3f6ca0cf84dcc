/*
 * Tints the dragged preview sprite, and does nothing without a renderer.
 */
#include "battle/skills/PreviewSkillObject.h"

#include "engine/render/SpriteRenderer.h"

void PreviewSkillObject::SetStatus(bool ok) {
    if (SpriteRenderer* r = spriteRenderer.Get())
        r->color = ok ? Color{1, 1, 1, 1} : Color{1, 0, 0, 1};
}
