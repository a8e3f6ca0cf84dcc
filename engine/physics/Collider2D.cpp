#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"

namespace {
bool BoxCircle(const WorldShape& box, const WorldShape& circle) {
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

bool Collider2D::OverlapPoint(Vector2 p) const {
    WorldShape s = Shape();
    if (s.shape == ColliderShape::Circle)
        return (p - s.center).SqrMagnitude() <= s.half.x * s.half.x;
    return std::fabs(p.x - s.center.x) <= s.half.x && std::fabs(p.y - s.center.y) <= s.half.y;
}

bool Collider2D::IsTouching(const Collider2D& other) const {
    if (&other == this) return false;
    return Physics2D::Overlaps(Shape(), other.Shape());
}

const std::string& Collider2D::Tag() const {
    static const std::string none;
    return GetGameObject() ? GetGameObject()->Tag() : none;
}

bool Collider2D::CompareTag(const std::string& tag) const {
    return Tag() == tag;
}

void Collider2D::OnActivated() {
    auto& all = Physics2D::Registry();
    if (std::find(all.begin(), all.end(), this) == all.end()) all.push_back(this);
}

void Collider2D::OnDeactivated() {
    auto& all = Physics2D::Registry();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
    contacts_.clear();
}

void Collider2D::Tick() {
    if (!isTrigger || (onTriggerEnter.Empty() && onTriggerExit.Empty())) return;
    std::vector<Collider2D*> now;
    for (Collider2D* c : Physics2D::Colliders())
        if (c != this && IsTouching(*c)) now.push_back(c);
    // Exits first, then entries, each in a stable order.
    std::vector<Ref<Collider2D>> previous = std::move(contacts_);
    contacts_.clear();
    for (Collider2D* c : now) contacts_.emplace_back(c);
    for (auto& old : previous) {
        Collider2D* c = old.Get();
        if (c && std::find(now.begin(), now.end(), c) == now.end()) onTriggerExit.Invoke(c);
    }
    for (Collider2D* c : now) {
        bool known = std::any_of(previous.begin(), previous.end(),
                                 [c](const Ref<Collider2D>& r) { return r.Get() == c; });
        if (!known && IsAlive(c)) onTriggerEnter.Invoke(c);
    }
}

std::vector<Collider2D*>& Physics2D::Registry() {
    static std::vector<Collider2D*> all;
    return all;
}

const std::vector<Collider2D*>& Physics2D::Colliders() {
    return Registry();
}

bool Physics2D::Overlaps(const WorldShape& a, const WorldShape& b) {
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
    for (Collider2D* c : Registry())
        if (c->OverlapPoint(point)) return c;
    return nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapArea(Vector2 a, Vector2 b) {
    WorldShape box;
    box.center = (a + b) * 0.5f;
    box.half = {std::fabs(a.x - b.x) * 0.5f, std::fabs(a.y - b.y) * 0.5f};
    std::vector<Collider2D*> out;
    for (Collider2D* c : Registry())
        if (Overlaps(box, c->Shape())) out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapCircle(Vector2 center, float radius) {
    WorldShape circle{ColliderShape::Circle, center, {std::max(0.0f, radius), 0}};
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
