// What the window draws and the pointer hits: a coloured element with a rectangle.
#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/ui/Tracked.h"

class RectTransform;

class Graphic : public Behaviour {
public:
    Color color = Color::White();
    // Whether the pointer can hit this element (an invisible blocker is a transparent image).
    Tracked<bool> raycastTarget{FieldOwner(this), true};

    RectTransform* GetRectTransform() const;
    // Whether a press at this point of its rectangle (canvas units) hits it; a graphic with a
    // hole lets presses through there.
    virtual bool IsRaycastLocationValid(Vector2 canvasPoint) const { return true; }
    // The colour as drawn: the colour tinted by the state of a button that uses this element
    // as its look (pressed, not interactable), times the alpha of the canvas groups above.
    Color DrawColor() const;
};

// "#rrggbb" or "#rrggbbaa" (the "#" optional) into a colour; false, leaving `out`, otherwise.
bool ParseHtmlColor(std::string_view text, Color& out);
// Mixes a colour towards its grey by `amount` (0 keeps it, 1 is fully grey).
Color Grayscale(Color c, float amount);
inline Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}
