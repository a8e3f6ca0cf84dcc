// An image element that shows a texture (a decoded picture or a video's target) rather than a
// palette sprite, stretched over its rectangle and tinted by its colour.
#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

class RawImage : public Graphic {
public:
    // Shared: a copy of a template shows the same picture until it is given its own.
    std::shared_ptr<Texture> texture;

    // What is drawn now: the texture's shown region, or nothing without a texture.
    TextureRegion Shown() const { return texture ? texture->Shown() : TextureRegion{}; }
};
