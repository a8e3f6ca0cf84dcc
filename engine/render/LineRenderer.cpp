/*
 * Keeps a trail's points current, dropping expired ones before the latest position is considered.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

void TrailRenderer::Tick() {
    const double now = Time::GameTime();
    points_.erase(std::remove_if(points_.begin(), points_.end(),
                                 [&](const Point& p) { return now - p.gameTime > time; }),
                  points_.end());
    Vector3 pos = GetTransform()->Position();
    // The empty test must come first because back() needs a point.
    if (points_.empty() || Vector3::Distance(points_.back().position, pos) >= minVertexDistance)
        points_.push_back({pos, now});
}
