// What a sprite name looks like: a shape, a colour and a native size, from
// content/ui/palette.json. Names the palette does not list get a rounded rectangle in a colour
// derived from the name, so every sprite is drawn and the same name always looks the same.
#pragma once

#include <string>

#include "engine/math/Vector.h"

enum class SpriteShape { Rect, RoundedRect, Circle };

struct SpriteLook {
    SpriteShape shape = SpriteShape::RoundedRect;
    Color color = Color::White();
    Vector2 nativeSize{100, 100};
    // Corner radius of rounded rectangles, in canvas units at native size.
    float cornerRadius = 16;
    // Whether the palette lists the name (or a prefix of it).
    bool listed = false;
};

class Palette {
public:
    // The look of `sprite`. The empty name is a plain white rectangle (an image without a
    // sprite shows its colour alone).
    static SpriteLook Find(const std::string& sprite);
    // A colour derived from the name alone (stable across runs and machines).
    static Color StableColor(const std::string& name);
    // Reads the palette file again (after content changed, or a test set another root).
    static void Reload();
};
