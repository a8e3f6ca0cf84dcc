// The animated electric line: a line renderer whose texture steps through the frames of the
// lightning 20 times per second of game time, drawn through a list of points and cleared 0.3 s
// of game time later.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"

class LineRenderer;

class LineCtrller : public Behaviour {
public:
    // Seconds of game time between two frames of the texture, and before a line is cleared.
    static constexpr float kFrameSeconds = 0.05f;
    static constexpr float kLineSeconds = 0.3f;

    Ref<LineRenderer> lineRenderer;
    // The frames of the electric animation, as texture names.
    std::vector<std::string> textures;
    int32_t animationStep = 0;
    float fpsCounter = 0;

    // Draws the line through the points in order (nothing for an empty list) and clears it
    // 0.3 s of game time later, unless a newer line has been drawn meanwhile.
    void SpawnLineElectric(const std::vector<Vector3>& listPoint);
    // The line vanishes.
    void ResetLine();

protected:
    void OnCreated() override;
    void OnDeactivated() override;
    void Tick() override;

private:
    Routine ClearLater(uint64_t drawing);
    // Which drawing a pending clear belongs to.
    uint64_t drawn_ = 0;
};
