// 2D colliders: boxes, circles, capsules and edges (polylines) on game objects, triggers with enter
// and exit callbacks, touching tests and overlap queries. Shapes follow the object's world position
// and scale; boxes and circles ignore rotation (they stay axis-aligned), edges turn with the
// object.
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Action.h"
#include "engine/math/Vector.h"

enum class ColliderShape { Box, Circle, Edge };

// A shape in world space, as queries see it.
struct WorldShape {
    ColliderShape shape = ColliderShape::Box;
    Vector2 center;
    // Half extents of a box; x holds the radius of a circle, or of the rounded edge.
    Vector2 half;
    // The points of an edge in world space, joined in order.
    std::vector<Vector2> points;
};

class Collider2D;

// A trigger's enter or exit subscribers. The collider hears when the lists change: with nobody
// listening its frame check has nothing to tell, so it stays off the frame's ticks. The list is
// held privately, so that no change can reach it without the collider hearing.
class TriggerEvent : private Action<Collider2D*> {
public:
    using Action::Callback;
    using Action::Contains;
    using Action::Count;
    using Action::Empty;
    using Action::Invoke;

    explicit TriggerEvent(Collider2D* owner) : owner_(owner) {}
    TriggerEvent(const TriggerEvent&) = delete;
    TriggerEvent& operator=(const TriggerEvent&) = delete;

    uint64_t Add(Callback callback);
    void Remove(uint64_t token);
    void Clear();

private:
    Collider2D* owner_;
};

class Collider2D : public Behaviour {
public:
    Collider2D() { SetTickIdle(true); }
    // A copy keeps the shape but none of the subscribers or contacts.
    Collider2D(const Collider2D& other)
        : Behaviour(other),
          shape(other.shape),
          offset(other.offset),
          size(other.size),
          radius(other.radius),
          isTrigger(other.isTrigger) {
        SetTickIdle(true);
    }

    ColliderShape shape = ColliderShape::Box;
    Vector2 offset{};
    // Size of a box at scale 1.
    Vector2 size{1, 1};
    // Radius of a circle at scale 1.
    float radius = 0.5f;
    bool isTrigger = false;

    // Raised for a trigger as another collider starts or stops touching it (checked once per
    // frame, only while someone listens).
    TriggerEvent onTriggerEnter{this};
    TriggerEvent onTriggerExit{this};

    virtual WorldShape Shape() const;
    bool OverlapPoint(Vector2 point) const;
    bool IsTouching(const Collider2D& other) const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;

private:
    friend class TriggerEvent;
    void ListenersChanged() { SetTickIdle(onTriggerEnter.Empty() && onTriggerExit.Empty()); }
    std::vector<Ref<Collider2D>> contacts_;
};

// A polyline collider: segments joining its points (local to the object, after `offset`), with
// an optional rounding radius. Used for thin moving things such as beams.
class EdgeCollider2D : public Collider2D {
public:
    EdgeCollider2D() { shape = ColliderShape::Edge; }

    std::vector<Vector2> points{{-0.5f, 0}, {0.5f, 0}};
    float edgeRadius = 0;

    // False (nothing changed) for fewer than two points.
    bool SetPoints(std::vector<Vector2> newPoints);
    int PointCount() const { return static_cast<int>(points.size()); }
    WorldShape Shape() const override;
};

enum class CapsuleDirection2D { Vertical, Horizontal };

// A capsule: a box of `size` whose two short ends are half circles (a circle when both sides
// are equal). It follows the object's position and scale and stays axis-aligned; queries see
// it as a rounded segment between the centres of its two end circles.
class CapsuleCollider2D : public Collider2D {
public:
    CapsuleCollider2D() { shape = ColliderShape::Edge; }
    CapsuleCollider2D(const CapsuleCollider2D& other)
        : Collider2D(other), direction(other.direction) {}

    // The long axis; a capsule shorter along it than across is a circle of the shorter side.
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;

    WorldShape Shape() const override;
};

class Physics2D {
public:
    // Every active collider, in the order they became active.
    static const std::vector<Collider2D*>& Colliders();
    static bool Overlaps(const WorldShape& a, const WorldShape& b);
    // The first active collider that contains the point, or null.
    static Collider2D* OverlapPoint(Vector2 point);
    // Every active collider touching the axis-aligned box with corners `a` and `b`.
    static std::vector<Collider2D*> OverlapArea(Vector2 a, Vector2 b);
    static std::vector<Collider2D*> OverlapCircle(Vector2 center, float radius);
    static std::vector<Collider2D*> OverlapCollider(const Collider2D& collider);

private:
    friend class Collider2D;
    static std::vector<Collider2D*>& Registry();
};
