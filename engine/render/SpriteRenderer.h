// A sprite in the world: drawn by the window as a shape in its sprite's colour.
#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"

class SpriteRenderer : public Behaviour {
public:
    // Picks the shape and colour from the palette in content/ui/palette.json.
    std::string sprite;
    Color color = Color::White();
    // World size of the sprite at scale 1.
    Vector2 size{1, 1};
    bool flipX = false;
    bool flipY = false;
    // Higher orders draw on top; ties draw in creation order.
    int sortingOrder = 0;
    // Moves the picture (and where it stands for the drawing order) without moving the object:
    // fighters crowding one spot are drawn a little apart. Drawing only.
    Vector2 drawOffset{};
    // Shader numbers (hit flash, fill phase) and texture scrolling, as data.
    Material material;
};
