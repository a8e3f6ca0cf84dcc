#include "engine/core/Transform.h"

#include <cmath>

#include "engine/core/GameObject.h"

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;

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

Transform* Transform::Parent() const {
    GameObject* o = GetGameObject();
    return (o && o->Parent()) ? o->Parent()->GetTransform() : nullptr;
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    Vector3 p = Rotate(Vector3::Scale(local, localScale_), localRotation_) + localPosition_;
    Transform* parent = Parent();
    return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    Transform* parent = Parent();
    Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
    p = Rotate(p - localPosition_, -localRotation_);
    return {p.x * SafeInverse(localScale_.x), p.y * SafeInverse(localScale_.y),
            p.z * SafeInverse(localScale_.z)};
}

Vector3 Transform::Position() const {
    if (!worldPositionKnown_) {
        Transform* parent = Parent();
        // A known position implies known positions all the way up, so that a change can stop
        // at the first transform below it whose position is not known.
        if (parent) parent->Position();
        worldPosition_ = parent ? parent->TransformPoint(localPosition_) : localPosition_;
        worldPositionKnown_ = true;
    }
    return worldPosition_;
}

void Transform::InvalidateWorld() {
    if (!worldPositionKnown_) return;
    worldPositionKnown_ = false;
    GameObject* o = GetGameObject();
    if (!o) return;
    for (size_t i = 0, n = o->ChildCount(); i < n; ++i)
        if (Transform* child = o->Child(i)->GetTransform()) child->InvalidateWorld();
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
