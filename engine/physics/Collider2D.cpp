/*
 * Tests colliders against each other and raises trigger events from the results. Each collider
 * turns itself into a world-space shape on demand, and Overlaps picks the test for a pair of
 * shapes; capsules travel as edges with a radius, so they need no tests of their own. Activation
 * adds a collider to one shared registry and deactivation takes it out, and the area queries and
 * trigger checks walk that list. A trigger's Tick compares what it touches now with what it
 * touched last time, then calls the exit and enter listeners.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace {
float PointSegmentSqr(Vector2 p, Vector2 a, Vector2 b) {
    Vector2 ab = b - a;
    float len2 = ab.SqrMagnitude();
    // The clamp keeps the nearest point on the segment and not on the endless line through it. A
    // segment of no length uses its first point, which avoids dividing by zero.
    float t = len2 > 0 ? std::clamp(Vector2::Dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return (p - (a + ab * t)).SqrMagnitude();
}

// The sign tells on which side of `a` the vector `b` lies: positive is counter-clockwise, zero is
// parallel.
float Cross(Vector2 a, Vector2 b) {
    return a.x * b.y - a.y * b.x;
}

bool SegmentsCross(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a);
    float d3 = Cross(d - c, a - c), d4 = Cross(d - c, b - c);
    // Strict signs mean that only a true crossing counts. Segments that touch at an end or lie on
    // one line give false here and are caught by the end-point distances in SegmentSegmentSqr.
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

float SegmentSegmentSqr(Vector2 a, Vector2 b, Vector2 c, Vector2 d) {
    if (SegmentsCross(a, b, c, d)) return 0;
    // Segments that do not cross are closest at an end of one of them, so four point tests are
    // enough.
    return std::min({PointSegmentSqr(a, c, d), PointSegmentSqr(b, c, d), PointSegmentSqr(c, a, b),
                     PointSegmentSqr(d, a, b)});
}

// Slab test of a segment against a box grown by `grow` on every side.
bool SegmentBox(Vector2 a, Vector2 b, const WorldShape& box, float grow) {
    Vector2 lo{box.center.x - box.half.x - grow, box.center.y - box.half.y - grow};
    Vector2 hi{box.center.x + box.half.x + grow, box.center.y + box.half.y + grow};
    // The part of the segment still inside every slab seen so far, as fractions of its length.
    // From x -2 to 2 against a slab from -1 to 1, it shrinks to 0.25 to 0.75.
    float t0 = 0, t1 = 1;
    const float from[2] = {a.x, a.y}, delta[2] = {b.x - a.x, b.y - a.y};
    const float low[2] = {lo.x, lo.y}, high[2] = {hi.x, hi.y};
    for (int axis = 0; axis < 2; ++axis) {
        // Parallel to this slab: dividing would blow up, and the start alone tells whether the
        // segment lies within it.
        if (std::fabs(delta[axis]) < 1e-12f) {
            if (from[axis] < low[axis] || from[axis] > high[axis]) return false;
            continue;
        }
        float u0 = (low[axis] - from[axis]) / delta[axis];
        float u1 = (high[axis] - from[axis]) / delta[axis];
        // A segment running towards lower values meets the high side first.
        if (u0 > u1) std::swap(u0, u1);
        t0 = std::max(t0, u0);
        t1 = std::min(t1, u1);
        if (t0 > t1) return false;
    }
    return true;
}

// Each segment of an edge (a lone point counts as a segment of no length).
template <class F>
bool AnySegment(const WorldShape& edge, F test) {
    const auto& p = edge.points;
    // The loop below needs two points and would skip a lone one. With no points at all the answer
    // is false, so an empty edge overlaps nothing.
    if (p.size() == 1) return test(p[0], p[0]);
    for (size_t i = 0; i + 1 < p.size(); ++i)
        if (test(p[i], p[i + 1])) return true;
    return false;
}

bool EdgeOverlaps(const WorldShape& edge, const WorldShape& other) {
    // For edges and circles half.x holds the radius; half.y is not used.
    const float r = edge.half.x;
    switch (other.shape) {
        case ColliderShape::Circle: {
            float reach = r + other.half.x;
            return AnySegment(edge, [&](Vector2 a, Vector2 b) {
                return PointSegmentSqr(other.center, a, b) <= reach * reach;
            });
        }
        case ColliderShape::Box:
            return AnySegment(edge,
                              [&](Vector2 a, Vector2 b) { return SegmentBox(a, b, other, r); });
        case ColliderShape::Edge: {
            float reach = r + other.half.x;
            return AnySegment(edge, [&](Vector2 a, Vector2 b) {
                return AnySegment(other, [&](Vector2 c, Vector2 d) {
                    return SegmentSegmentSqr(a, b, c, d) <= reach * reach;
                });
            });
        }
    }
    return false;
}

bool BoxCircle(const WorldShape& box, const WorldShape& circle) {
    // Clamping the centre to the box gives the box's nearest point. A centre inside the box is its
    // own nearest point, so the distance is 0 and they overlap.
    float cx = std::clamp(circle.center.x, box.center.x - box.half.x, box.center.x + box.half.x);
    float cy = std::clamp(circle.center.y, box.center.y - box.half.y, box.center.y + box.half.y);
    float dx = circle.center.x - cx, dy = circle.center.y - cy;
    return dx * dx + dy * dy <= circle.half.x * circle.half.x;
}
}  // namespace

WorldShape Collider2D::Shape() const {
    WorldShape s;
    s.shape = shape;
    Transform* t = GetTransform();
    Vector3 scale = t ? t->LossyScale() : Vector3{1, 1, 1};
    // Sizes use the absolute scale, since a negative half size from a mirrored object would make
    // the overlap tests fail. Rotation is not read, so boxes stay aligned to the axes.
    float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    Vector2 pos = t ? Vector2(t->Position()) : Vector2{};
    // A mirrored object mirrors the offset too.
    s.center = {pos.x + offset.x * scale.x, pos.y + offset.y * scale.y};
    if (shape == ColliderShape::Circle)
        s.half = {radius * std::max(sx, sy), 0};
    else
        s.half = {size.x * sx * 0.5f, size.y * sy * 0.5f};
    return s;
}

bool EdgeCollider2D::SetPoints(std::vector<Vector2> newPoints) {
    // An edge needs two points to have a segment; a shorter list is refused and the old points
    // stay.
    if (newPoints.size() < 2) return false;
    points = std::move(newPoints);
    return true;
}

WorldShape EdgeCollider2D::Shape() const {
    WorldShape s;
    s.shape = ColliderShape::Edge;
    Transform* t = GetTransform();
    Vector3 scale = t ? t->LossyScale() : Vector3{1, 1, 1};
    s.half = {edgeRadius * std::max(std::fabs(scale.x), std::fabs(scale.y)), 0};
    s.points.reserve(points.size());
    for (Vector2 p : points) {
        Vector3 local{p.x + offset.x, p.y + offset.y, 0};
        // Points go through the whole transform, unlike the box and circle centres, so an edge
        // turns with its object.
        s.points.push_back(t ? Vector2(t->TransformPoint(local)) : Vector2(local));
    }
    if (!s.points.empty()) s.center = s.points.front();
    return s;
}

WorldShape CapsuleCollider2D::Shape() const {
    WorldShape s;
    s.shape = ColliderShape::Edge;
    Transform* t = GetTransform();
    Vector3 scale = t ? t->LossyScale() : Vector3{1, 1, 1};
    Vector2 pos = t ? Vector2(t->Position()) : Vector2{};
    s.center = {pos.x + offset.x * scale.x, pos.y + offset.y * scale.y};
    // A vertical capsule of 1 by 2 at scale 1 has across 1 and along 2, so r is 0.5 and reach 0.5:
    // a segment of length 1 with round ends, 2 tall in all.
    const float w = size.x * std::fabs(scale.x), h = size.y * std::fabs(scale.y);
    const bool vertical = direction == CapsuleDirection2D::Vertical;
    const float across = vertical ? w : h, along = vertical ? h : w;
    // A capsule shorter along its direction than across is a circle of the smaller side.
    const float r = std::max(0.0f, std::min(across, along) * 0.5f);
    // The centres of the two end circles lie half the straight part away from the centre.
    const float reach = std::max(0.0f, along * 0.5f - r);
    s.half = {r, 0};
    Vector2 axis = vertical ? Vector2{0, reach} : Vector2{reach, 0};
    // With a reach of 0 both points coincide, and the distance tests treat the segment as a point,
    // which makes the shape a circle.
    s.points = {s.center - axis, s.center + axis};
    return s;
}

bool Collider2D::OverlapPoint(Vector2 p) const {
    WorldShape s = Shape();
    if (s.shape == ColliderShape::Edge) {
        // A hair of tolerance: the points of a turned edge carry rounding.
        WorldShape dot{ColliderShape::Circle, p, {1e-4f, 0}, {}};
        return EdgeOverlaps(s, dot);
    }
    if (s.shape == ColliderShape::Circle)
        return (p - s.center).SqrMagnitude() <= s.half.x * s.half.x;
    return std::fabs(p.x - s.center.x) <= s.half.x && std::fabs(p.y - s.center.y) <= s.half.y;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    // A shape always overlaps itself, so without this a collider would count as its own contact.
    if (&other == this) return false;
    return Physics2D::Overlaps(Shape(), other.Shape());
}

const std::string& Collider2D::Tag() const {
    // Returned by reference, so the fallback has to outlive the call.
    static const std::string none;
    return GetGameObject() ? GetGameObject()->Tag() : none;
}

bool Collider2D::CompareTag(const std::string& tag) const {
    return Tag() == tag;
}

void Collider2D::OnActivated() {
    auto& all = Physics2D::Registry();
    // Keeps each collider in the registry once, even if activated twice; a double entry would show
    // up twice in query results.
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Collider2D::OnDeactivated() {
    auto& all = Physics2D::Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    // Contacts are forgotten without exit events, so after reactivation whatever still touches is
    // reported as entering again.
    contacts_.clear();
}

uint64_t TriggerEvent::Add(Callback callback) {
    const uint64_t token = Action::Add(std::move(callback));
    // The owner is told after the list has changed, so that it sees the new set of listeners.
    // Remove and Clear keep the same order.
    owner_->ListenersChanged();
    return token;
}

void TriggerEvent::Remove(uint64_t token) {
    Action::Remove(token);
    owner_->ListenersChanged();
}

void TriggerEvent::Clear() {
    Action::Clear();
    owner_->ListenersChanged();
}

void Collider2D::Tick() {
    // Ticked only while someone listens (the collider rests otherwise).
    if (!isTrigger) return;
    std::vector<Collider2D*> now;
    // The registry walk ends before any listener runs, so a listener may activate or deactivate
    // colliders without disturbing it.
    for (Collider2D* c : Physics2D::Colliders())
        if (c != this && IsTouching(*c)) now.push_back(c);
    // Exits first, then entries, each in a stable order.
    std::vector<Ref<Collider2D>> previous = std::move(contacts_);
    // A moved-from vector has an unspecified content, so it is emptied before being filled again.
    contacts_.clear();
    // The new contacts are stored before the listeners are called, and the loops below walk only
    // local lists, so a listener that deactivates this collider can clear contacts_ without
    // breaking them.
    for (Collider2D* c : now) contacts_.emplace_back(c);
    for (auto& old : previous) {
        Collider2D* c = old.Get();
        // A contact whose reference has become null gets no exit event, as there is no collider
        // left to pass on.
        if (c && std::find(now.begin(), now.end(), c) == now.end()) onTriggerExit.Invoke(c);
    }
    for (Collider2D* c : now) {
        bool known = std::any_of(previous.begin(), previous.end(),
                                 [c](const Ref<Collider2D>& r) { return r.Get() == c; });
        // A listener called earlier in this tick may have ended this collider, so it is checked
        // right before its own event.
        if (!known && IsAlive(c)) onTriggerEnter.Invoke(c);
    }
}

std::vector<Collider2D*>& Physics2D::Registry() {
    // Created on first use, so it exists however early a collider registers.
    static std::vector<Collider2D*> all;
    return all;
}

const std::vector<Collider2D*>& Physics2D::Colliders() {
    return Registry();
}

bool Physics2D::Overlaps(const WorldShape& a, const WorldShape& b) {
    // Edges go first, and a pair with the edge second is swapped, so EdgeOverlaps can rely on its
    // first argument being one.
    if (a.shape == ColliderShape::Edge) return EdgeOverlaps(a, b);
    if (b.shape == ColliderShape::Edge) return EdgeOverlaps(b, a);
    if (a.shape == ColliderShape::Box && b.shape == ColliderShape::Box)
        return std::fabs(a.center.x - b.center.x) <= a.half.x + b.half.x &&
               std::fabs(a.center.y - b.center.y) <= a.half.y + b.half.y;
    if (a.shape == ColliderShape::Circle && b.shape == ColliderShape::Circle) {
        float r = a.half.x + b.half.x;
        return (a.center - b.center).SqrMagnitude() <= r * r;
    }
    return a.shape == ColliderShape::Box ? BoxCircle(a, b) : BoxCircle(b, a);
}

Collider2D* Physics2D::OverlapPoint(Vector2 point) {
    // The registry keeps the order of activation, so where several colliders cover the point, the
    // one active longest is returned.
    for (Collider2D* c : Registry())
        if (c->OverlapPoint(point)) return c;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapArea(Vector2 a, Vector2 b) {
    WorldShape box;
    box.center = (a + b) * 0.5f;
    // The absolute difference lets the two corners come in any order.
    box.half = {std::fabs(a.x - b.x) * 0.5f, std::fabs(a.y - b.y) * 0.5f};
    std::vector<Collider2D*> out;
    for (Collider2D* c : Registry())
        if (Overlaps(box, c->Shape())) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapCircle(Vector2 center, float radius) {
    // A negative radius is treated as 0; squared, it would otherwise count as a positive one.
    WorldShape circle{ColliderShape::Circle, center, {std::max(0.0f, radius), 0}, {}};
    std::vector<Collider2D*> out;
    for (Collider2D* c : Registry())
        if (Overlaps(circle, c->Shape())) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapCollider(const Collider2D& collider) {
    std::vector<Collider2D*> out;
    for (Collider2D* c : Registry())
        if (collider.IsTouching(*c)) out.push_back(c);
    return out;
}
