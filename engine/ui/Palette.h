// What a sprite name looks like: a shape, a colour and a native size, from
// content/ui/palette.json. Names the palette does not list get a rounded rectangle in a colour
// derived from the name, so every sprite is drawn and the same name always looks the same.
#pragma once

#include <string>

#include "engine/math/Vector.h"

enum class SpriteShape { Rect, RoundedRect, Circle };

// The widths of a frame's edges, in canvas units at its native size. A sprite with a border is
// a nine-slice frame: drawn at any size, its corners keep their size, its edges stretch along
// themselves only and its middle fills the rest.
struct SliceBorder {
    float left = 0, bottom = 0, right = 0, top = 0;
    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

struct SpriteLook {
    SpriteShape shape = SpriteShape::RoundedRect;
    Color color = Color::White();
    Vector2 nativeSize{100, 100};
    // Corner radius of rounded rectangles, in canvas units at native size.
    float cornerRadius = 16;
    // Nine-slice edges of the sprite's art (none: the picture stretches whole).
    SliceBorder slice;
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
