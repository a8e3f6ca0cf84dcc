// The laser beam: a line from where it was fired to a tip that advances at a fixed step of game
// time, with an edge collider along it, optional start and end effects, and a texture that
// tiles with the beam's length and scrolls along it. It widens in 0.1 s when fired and, once
// removed, narrows away in 0.2 s.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/math/Vector.h"
#include "engine/physics/FixedUpdate.h"

class GameObject;
class EdgeCollider2D;
class LineRenderer;

namespace Entities::Bullets {

class BeamStatic : public FixedBehaviour {
public:
    static constexpr float kWidenSeconds = 0.1f;
    static constexpr float kColliderOffSeconds = 0.1f;
    static constexpr float kNarrowSeconds = 0.2f;

    // Object templates: the beam line (an edge collider and a line renderer), and the optional
    // effects at its two ends.
    Ref<GameObject> beamLineRendererTemplate;
    Ref<GameObject> beamStartTemplate;
    Ref<GameObject> beamEndTemplate;
    float textureScrollSpeed = 8;
    // World length of one repeat of the texture.
    float textureLengthScale = 1;
    Ref<GameObject> beam;
    Ref<EdgeCollider2D> beamCollider;
    Ref<GameObject> beamEnd;
    Ref<GameObject> beamStart;
    // The tip.
    Vector3 end{};
    Ref<LineRenderer> line;
    float moveSpeed = 0;
    // The beam goes once its tip passes this x; and, whichever way it was fired, once it grows
    // longer than `maxBeamLength`, so that a beam fired away from that line still ends.
    float removeAtX = 20;
    float maxBeamLength = 40;

    // Fires a new beam (removing a live one first) from the start along the direction; a
    // direction of no length fires nothing (logged).
    void SpawnBeam(Vector2 startPosition, Vector2 direction, float moveSpeed);
    void SpawnBeam(Color color);
    void ChangeColor(Color color);
    void UpdateBeam(float end_x, float end_y);
    // Only while a beam exists.
    void RemoveBeam();

protected:
    void FixedTick() override;
    void OnDeactivated() override;

private:
    Routine WidthRoutine(Ref<LineRenderer> target, float startWidth, float endWidth, float time,
                         Ref<GameObject> destroyFirst, Ref<GameObject> destroySecond);
    Routine ColliderOffRoutine(Ref<EdgeCollider2D> collider, Ref<GameObject> startEffect);
    // Pieces of removed beams whose narrowing has not finished: destroyed at once when their
    // routines are stopped, so that nothing is left behind.
    void DestroyDying();
    std::vector<Ref<GameObject>> dying_;
    Vector2 right_{1, 0};
};

}  // namespace Entities::Bullets
