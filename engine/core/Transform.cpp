/*
 * Converts points between local and world space by recursing through the parents, applying scale,
 * then rotation, then translation at each level. Position keeps its result until a stamp on the
 * chain is newer. The world setters work out the matching local value and pass through Changed,
 * which stamps the transform and tells whoever listens.
 */
#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Counterclockwise about z: 90 degrees takes (1, 0) to (0, 1), and z passes through.
Vector3 Rotate(Vector3 v, float degrees) {
    // Most transforms are not rotated: skip the trigonometry (the result is the same).
    if (degrees == 0) return v;
    float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

// A zero scale cannot be undone; treat it as 1 rather than dividing by zero.
float SafeInverse(float v) {
    return std::fabs(v) < 1e-9f ? 1.0f : 1.0f / v;
}
}  // namespace

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(Vector3::Scale(local, localScale_), localRotation_) + localPosition_;
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* parent = Parent();
    // The outermost parent is undone first, then each level's translation, rotation and scale, the
    // exact reverse of TransformPoint.
    Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    return {p.x * SafeInverse(localScale_.x), p.y * SafeInverse(localScale_.y),
            p.z * SafeInverse(localScale_.z)};
}

Vector3 Transform::Position() const {
    if (worldAt_ == 0 || !UnchangedSince(worldAt_)) {
        worldPosition_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
        // A later change raises the clock before stamping, so its stamp exceeds this value and
        // forces a new calculation.
        worldAt_ = changeClock_;
    }
    return worldPosition_;
}

void Transform::SetPosition(Vector3 world) {
    Transform* parent = Parent();
    localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
    Changed();
}

float Transform::Rotation() const {
    Transform* parent = Parent();
    return localRotation_ + (parent ? parent->Rotation() : 0.0f);
}

void Transform::SetRotation(float degrees) {
    Transform* parent = Parent();
    // Under a parent at 30 degrees, a world rotation of 90 is stored as 60.
    localRotation_ = degrees - (parent ? parent->Rotation() : 0.0f);
    Changed();
}

Vector3 Transform::LossyScale() const {
    Transform* parent = Parent();
    return parent ? Vector3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

void Transform::NotifyOwner() const {
    if (GameObject* o = GetGameObject())
        if (GameObject::Attachment* a = o->GetAttachment()) a->OnTransformChanged();
}
