// 2D colliders: boxes and circles on game objects, triggers with enter and exit callbacks,
// touching tests and overlap queries. Shapes follow the object's world position and scale
// (rotation is ignored: every shape stays axis-aligned).
#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Action.h"
#include "engine/math/Vector.h"

enum class ColliderShape { Box, Circle };

// A shape in world space, as queries see it.
struct WorldShape {
    ColliderShape shape = ColliderShape::Box;
    Vector2 center;
    // Half extents of a box; x holds the radius of a circle.
    Vector2 half;
};

class Collider2D : public Behaviour {
public:
    Collider2D() = default;
    // A copy keeps the shape but none of the subscribers or contacts.
    Collider2D(const Collider2D& other)
        : Behaviour(other),
          shape(other.shape),
          offset(other.offset),
          size(other.size),
          radius(other.radius),
          isTrigger(other.isTrigger) {}

    ColliderShape shape = ColliderShape::Box;
    Vector2 offset{};
    // Size of a box at scale 1.
    Vector2 size{1, 1};
    // Radius of a circle at scale 1.
    float radius = 0.5f;
    bool isTrigger = false;

    // Raised for a trigger as another collider starts or stops touching it (checked once per
    // frame, only while someone listens).
    Action<Collider2D*> onTriggerEnter;
    Action<Collider2D*> onTriggerExit;

    WorldShape Shape() const;
    bool OverlapPoint(Vector2 point) const;
    bool IsTouching(const Collider2D& other) const;
    const std::string& Tag() const;
    bool CompareTag(const std::string& tag) const;

protected:
    void OnActivated() override;
    void OnDeactivated() override;
    void Tick() override;

private:
    std::vector<Ref<Collider2D>> contacts_;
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
