/*
 * Takes a press everywhere outside the hole; InHole answers false when the target, its rectangle
 * or its canvas is absent, so the whole area then blocks.
 */
#include "engine/ui/RaycastHole.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

bool RaycastHole::IsRaycastLocationValid(Vector2 canvasPoint) const {
    return !InHole(canvasPoint);
}

bool RaycastHole::InHole(Vector2 canvasPoint) const {
    GameObject* t = target.Get();
    if (!t || !t->ActiveInHierarchy()) return false;
    auto* rect = t->GetComponent<RectTransform>();
    Canvas* canvas = Canvas::Of(t);
    if (!rect || !canvas) return false;
    return canvas->ContainsCanvasPoint(rect, canvasPoint);
}
