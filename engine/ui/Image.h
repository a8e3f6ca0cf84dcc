// An image: a sprite (a name the palette turns into a shape and colour) tinted by a colour,
// drawn whole or filled part way.
#pragma once

#include <string>

#include "engine/render/Material.h"
#include "engine/ui/Graphic.h"

enum class ImageType { Simple, Filled };
// How a filled image grows; the numbers are the ones designers use in content.
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

class Image : public Graphic {
public:
    std::string sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Horizontal: 0 grows from the left, 1 from the right. Vertical: 0 from the bottom, 1 from
    // the top. Radial: 0 starts at the bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;
    // 0 shows nothing of a filled image, 1 all of it.
    float fillAmount = 1;
    // Draws the sprite at its native aspect inside the rectangle instead of stretching it.
    bool preserveAspect = false;
    // 0 shows the colours, 1 shows them fully grey.
    float grayscale = 0;
    // The look as data (main texture offset and scale, shader numbers): each image has its own
    // copy, so scrolling one image's texture never moves another's.
    Material material;

    void SetSprite(std::string name) { sprite = std::move(name); }
    void SetFillAmount(float amount);
    // The sprite's size from the palette.
    Vector2 NativeSize() const;
    // Sizes the rectangle to the sprite's native size.
    void SetNativeSize();
    // The colour the sprite is drawn in: its palette colour times the image colour, greyed by
    // `grayscale`, with the button tint and the canvas groups' alpha applied.
    Color FinalColor() const;
};
