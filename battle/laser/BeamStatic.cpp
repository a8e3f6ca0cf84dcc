/*
 * Fires a beam whose tip travels outward from a fixed start until it is too long or too far right.
 * SpawnBeam places the object and creates the line and its two end effects; FixedTick moves the
 * tip and refreshes line, collider and effects through UpdateBeam. RemoveBeam detaches the pieces
 * from the live members and lets routines narrow and destroy them. Until then dying_ lists them,
 * so they can be destroyed at once if those routines are stopped.
 */
#include "battle/laser/BeamStatic.h"

#include <algorithm>
#include <cmath>

#include "battle/laser/Effect.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleEmitter.h"

namespace Entities::Bullets {

namespace {
constexpr float kRadToDeg = 180.0f / 3.14159265358979f;

// Puts the object at one point and turns its x axis towards another: a difference of (0, 1) gives
// 90 degrees. When the points practically coincide there is no direction, and the old rotation
// stays.
void Face(GameObject* object, Vector3 at, Vector3 towards) {
    if (!object) return;
    Transform* t = object->GetTransform();
    t->SetPosition(at);
    Vector3 d = towards - at;
    if (d.x * d.x + d.y * d.y > 1e-12f) t->SetRotation(std::atan2(d.y, d.x) * kRadToDeg);
}

// An Effect component takes precedence, and the particle emitter is coloured directly only when
// there is none.
void Tint(GameObject* object, Color color) {
    if (!object) return;
    if (Effect* effect = object->GetComponent<Effect>())
        effect->ChangeColor(color);
    else if (ParticleEmitter* particles = object->GetComponent<ParticleEmitter>())
        particles->color = color;
}
}  // namespace

void BeamStatic::SpawnBeam(Vector2 startPosition, Vector2 direction, float speed) {
    const float length = direction.Magnitude();
    // Guards the division below. It comes before RemoveBeam, so a refused call leaves a running
    // beam as it was.
    if (length <= 1e-5f) {
        Log::Error("beam '{}': no direction to fire along", GetGameObject()->Name());
        return;
    }
    // Must precede the new spawn: RemoveBeam stops all routines of this object, which would
    // include the widening of the new beam.
    if (beam) RemoveBeam();
    moveSpeed = speed;
    // Only the heading is kept; the length of `direction` does not affect the speed. (3, 4) has
    // length 5 and becomes (0.6, 0.8).
    right_ = direction / length;
    Transform* t = GetTransform();
    t->SetPosition({startPosition.x, startPosition.y, 0});
    t->SetRotation(std::atan2(right_.y, right_.x) * kRadToDeg);
    end = {startPosition.x, startPosition.y, 0};
    SpawnBeam(Color::White());
}

void BeamStatic::SpawnBeam(Color color) {
    // Checked first, so that no start or end effect is created for a beam without a line. Those
    // two effects are optional.
    GameObject* lineTemplate = beamLineRendererTemplate.Get();
    if (!lineTemplate) {
        Log::Error("beam '{}' has no line template", GetGameObject()->Name());
        return;
    }
    if (GameObject* tmpl = beamStartTemplate.Get())
        beamStart.Reset(Instantiate(*tmpl, GetGameObject()));
    if (GameObject* tmpl = beamEndTemplate.Get())
        beamEnd.Reset(Instantiate(*tmpl, GetGameObject()));
    GameObject* copy = Instantiate(*lineTemplate, GetGameObject());
    if (!copy) return;
    copy->GetTransform()->SetLocalPosition({});
    copy->GetTransform()->SetLocalRotation(0);
    beam.Reset(copy);
    beamCollider.Reset(copy->GetComponent<EdgeCollider2D>());
    line.Reset(copy->GetComponent<LineRenderer>());
    if (LineRenderer* l = line.Get()) {
        const Vector3 at = GetTransform()->Position();
        // Both ends begin at the start point, so the template's own points are not shown before
        // the first fixed step.
        l->SetPositions({at, at});
    }
    // Needs line, beamStart and beamEnd to be filled in already, since it colours whichever of
    // them exist.
    ChangeColor(color);
    const LineRenderer* shape = lineTemplate->GetComponent<LineRenderer>();
    // The full width is read from the template because the copy is set to 0 next and widened by
    // the routine. That routine gets empty references, as nothing is to be destroyed after
    // widening.
    const float width = shape ? shape->startWidth : 0.1f;
    if (LineRenderer* l = line.Get()) l->startWidth = 0;
    StartRoutine(WidthRoutine(line, 0, width, kWidenSeconds, {}, {}));
}

void BeamStatic::ChangeColor(Color color) {
    if (LineRenderer* l = line.Get()) l->SetColors(color, color);
    Tint(beamStart.Get(), color);
    Tint(beamEnd.Get(), color);
}

void BeamStatic::FixedTick() {
    if (!beam) return;
    const float dt = FixedTime::FixedDeltaTime();
    // At speed 10 and a step of 0.02 s the tip advances 0.2 units.
    end += Vector3{right_.x, right_.y, 0} * (moveSpeed * dt);
    UpdateBeam(end.x, end.y);
    if (EdgeCollider2D* collider = beamCollider.Get()) {
        // Edge points are in the collider's local space, so the world tip is converted; (0, 0) is
        // the beam's start because the copy sits at local zero.
        Vector3 tip = collider->GetTransform()->InverseTransformPoint({end.x, end.y, 0});
        collider->SetPoints({{0, 0}, {tip.x, tip.y}});
    }
    const Vector3 from = GetTransform()->Position();
    // Tested after the update, so the step that crosses a limit is still drawn. RemoveBeam empties
    // `beam`, which ends the ticking.
    if (end.x > removeAtX || Vector2::Distance({end.x, end.y}, {from.x, from.y}) > maxBeamLength)
        RemoveBeam();
}

void BeamStatic::UpdateBeam(float end_x, float end_y) {
    const Vector3 from = GetTransform()->Position();
    const Vector3 tip{end_x, end_y, 0};
    if (LineRenderer* l = line.Get()) {
        l->SetPositions({from, tip});
        const float length = Vector2::Distance({from.x, from.y}, {end_x, end_y});
        const float repeat = textureLengthScale > 0 ? textureLengthScale : 1.0f;
        // Repeats the texture by length instead of stretching it: 6 units at a textureLengthScale
        // of 3 give 2 repeats. The offset moves by one fixed step per call, so extra calls would
        // scroll it faster.
        l->material.mainTextureScale.x = length / repeat;
        l->material.mainTextureOffset.x -= FixedTime::FixedDeltaTime() * textureScrollSpeed;
    }
    // The start effect looks along the beam and the end effect looks back at it. The start is
    // placed first because the end reads its position.
    Face(beamStart.Get(), from, tip);
    GameObject* startEffect = beamStart.Get();
    Face(beamEnd.Get(), tip, startEffect ? startEffect->GetTransform()->Position() : from);
}

void BeamStatic::RemoveBeam() {
    GameObject* kept = beam.Get();
    if (!kept) return;
    // The routines below need the pieces after the members are cleared, so the references are
    // copied first. Clearing the members makes a second call return at once and leaves them free
    // for a new beam.
    Ref<LineRenderer> keptLine = line;
    Ref<EdgeCollider2D> keptCollider = beamCollider;
    Ref<GameObject> keptStart = beamStart, keptEnd = beamEnd;
    beam.Reset();
    line.Reset();
    beamCollider.Reset();
    beamStart.Reset();
    beamEnd.Reset();
    StopAllRoutines();
    // Stopping the routines also stops those still fading an earlier beam, so its pieces are
    // destroyed here before dying_ is refilled.
    DestroyDying();
    dying_ = {Ref<GameObject>(kept), keptStart, keptEnd};
    if (!IsActiveAndEnabled()) {
        DestroyDying();
        return;
    }
    StartRoutine(ColliderOffRoutine(keptCollider, keptStart));
    // Narrowing starts from the present width, so a beam removed while still widening does not
    // jump to full width.
    const float from = keptLine ? keptLine->startWidth : 0;
    StartRoutine(WidthRoutine(keptLine, from, 0, kNarrowSeconds, Ref<GameObject>(kept), keptEnd));
}

void BeamStatic::OnDeactivated() {
    FixedBehaviour::OnDeactivated();
    // Routines stop with the object: what they would have removed goes now.
    DestroyDying();
}

void BeamStatic::DestroyDying() {
    for (auto& piece : dying_)
        if (GameObject* o = piece.Get()) Destroy(o);
    dying_.clear();
}

// Moves the line's startWidth linearly, then destroys up to two objects. From 0 to 0.1, half the
// time gives 0.05. The line is looked up again on each pass because it may be gone after a wait.
Routine BeamStatic::WidthRoutine(Ref<LineRenderer> target, float startWidth, float endWidth,
                                 float time, Ref<GameObject> destroyFirst,
                                 Ref<GameObject> destroySecond) {
    float elapsed = 0;
    while (elapsed < time) {
        if (LineRenderer* l = target.Get())
            l->startWidth =
                startWidth + (endWidth - startWidth) * std::clamp(elapsed / time, 0.0f, 1.0f);
        elapsed += Time::DeltaTime();
        co_await NextFrame();
    }
    // The loop ends before writing the last value, so the exact end width is set here.
    if (LineRenderer* l = target.Get()) l->startWidth = endWidth;
    for (GameObject* o : {destroyFirst.Get(), destroySecond.Get()})
        if (o) {
            // Taken off the list before Destroy, while the reference can still be matched;
            // DestroyDying then has nothing left to do for it.
            dying_.erase(std::remove_if(dying_.begin(), dying_.end(),
                                        [o](const Ref<GameObject>& r) { return r.Get() == o; }),
                         dying_.end());
            Destroy(o);
        }
}

// The collider stays enabled for kColliderOffSeconds after removal, and the start effect goes with
// it. The line and the end effect last until the narrowing is done.
Routine BeamStatic::ColliderOffRoutine(Ref<EdgeCollider2D> collider, Ref<GameObject> startEffect) {
    co_await WaitForSeconds(kColliderOffSeconds);
    if (EdgeCollider2D* c = collider.Get()) c->SetEnabled(false);
    if (GameObject* s = startEffect.Get()) {
        dying_.erase(std::remove_if(dying_.begin(), dying_.end(),
                                    [s](const Ref<GameObject>& r) { return r.Get() == s; }),
                     dying_.end());
        Destroy(s);
    }
}

}  // namespace Entities::Bullets
