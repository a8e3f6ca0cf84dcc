// Lines and trails in the world, as data the window draws: points, widths, colours and a
// material (texture, its scrolling and tiling).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Material.h"

class LineRenderer : public Behaviour {
public:
    std::vector<Vector3> positions;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    // The colour at the first point; `endColor` at the last, blended between.
    Color color = Color::White();
    Color endColor = Color::White();
    // Its main texture names the look the window picks; offset and scale scroll and tile it.
    Material material;
    int sortingOrder = 0;

    Color StartColor() const { return color; }
    void SetColors(Color start, Color end) {
        color = start;
        endColor = end;
    }

    void SetPositions(std::vector<Vector3> points) { positions = std::move(points); }
    int PositionCount() const { return static_cast<int>(positions.size()); }
    void SetPosition(int index, Vector3 p) {
        if (index >= 0 && index < PositionCount()) positions[index] = p;
    }
};

// Leaves a fading line of the positions its object had over the last `time` seconds.
class TrailRenderer : public Behaviour {
public:
    TrailRenderer() = default;
    TrailRenderer(const TrailRenderer& other)
        : Behaviour(other),
          time(other.time),
          widthMultiplier(other.widthMultiplier),
          color(other.color),
          minVertexDistance(other.minVertexDistance) {}

    struct Point {
        Vector3 position;
        double gameTime = 0;
    };
    float time = 0.3f;
    float widthMultiplier = 1;
    Color color = Color::White();
    float minVertexDistance = 0.02f;

    void Clear() { points_.clear(); }
    const std::vector<Point>& Points() const { return points_; }

protected:
    void Tick() override;

private:
    std::vector<Point> points_;
};
