// Position, rotation about z and scale of a game object, relative to its parent.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

// Told whenever a transform's own position, rotation or scale is set (a parent's change does
// not tell its children). Battle indexes keep their copies of positions current through it.
class TransformListener {
public:
    virtual void OnTransformChanged() = 0;

protected:
    ~TransformListener() = default;
};

class Transform : public Component {
public:
    Transform() = default;
    // A copy (template instantiation) has no listener: the listener belongs to the source.
    Transform(const Transform& other)
        : Component(other),
          localPosition_(other.localPosition_),
          localRotation_(other.localRotation_),
          localScale_(other.localScale_) {}

    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        const bool same = p == localPosition_;
        localPosition_ = p;
        Changed(same);
    }
    float LocalRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float degrees) {
        const bool same = degrees == localRotation_;
        localRotation_ = degrees;
        Changed(same);
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        const bool same = s == localScale_;
        localScale_ = s;
        Changed(same);
    }
    // One listener at most; null removes it.
    void SetChangeListener(TransformListener* listener) { listener_ = listener; }
    // Whether a real change is also told to the owner's attachment (see GameObject): set by the
    // layer that keeps one, so that transforms nobody watches pay a flag test only.
    void SetOwnerNotified(bool notified) { ownerNotified_ = notified; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float degrees);
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const;

    // Forgets the cached world position of this transform and of everything under it; called
    // on every change of a local value and when the object moves to another parent. Nothing
    // under a transform whose position is not known has a known position, so it stops there.
    void InvalidateWorld();

private:
    // The listener hears every set; the cache is dropped only when a value really changed.
    void Changed(bool same = false) {
        if (!same) {
            InvalidateWorld();
            if (ownerNotified_) NotifyOwner();
        }
        if (listener_) listener_->OnTransformChanged();
    }
    void NotifyOwner() const;
    // The world position is read far more often than set (every fighter reads every other's
    // many times a frame), so it is kept until this transform or one above it changes.
    mutable Vector3 worldPosition_{};
    mutable bool worldPositionKnown_ = false;
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    TransformListener* listener_ = nullptr;
    bool ownerNotified_ = false;
};
