// Position, rotation about z and scale of a game object, relative to its parent.
#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

// Told whenever a transform's own position, rotation or scale is set, and when its object moves
// to another parent (a change of a transform above it tells nobody below). Battle indexes keep
// their copies of positions current through it.
class TransformListener {
public:
    virtual void OnTransformChanged() = 0;
    // The transform's object moved to another parent; by default heard as any other change.
    virtual void OnTransformParentChanged() { OnTransformChanged(); }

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
          localScale_(other.localScale_),
          localRotation_(other.localRotation_) {}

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
    TransformListener* ChangeListener() const { return listener_; }
    // Whether a real change is also told to the owner's attachment (see GameObject): set by the
    // layer that keeps one, so that transforms nobody watches pay a flag test only.
    void SetOwnerNotified(bool notified) { ownerNotified_ = notified; }

    Vector3 Position() const;
    // Changes whenever this transform's own position, rotation, scale or parent changes (not
    // when one above it does): what is worked out from them can be kept until then.
    uint64_t ChangeStamp() const { return changedAt_; }
    // The clock every change stamps: a value worked out now is current until a transform it
    // depends on carries a later stamp.
    static uint64_t Clock() { return changeClock_; }
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float degrees);
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    // The parent object's Transform, kept here by the object tree: positions walk up through it
    // every time they are worked out.
    Transform* Parent() const { return parent_; }

    // Forgets the cached world position of this transform and of everything under it; called
    // on every change of a local value and when the object moves to another parent.
    void InvalidateWorld() { changedAt_ = ++changeClock_; }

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
    // The object moved to another parent: its world placement may have changed with it, and
    // the listener hears it as it hears a set.
    void ParentChanged() {
        InvalidateWorld();
        if (listener_) listener_->OnTransformParentChanged();
    }
    // Whether nothing from here up to the root changed after clock value `at`.
    bool UnchangedSince(uint64_t at) const {
        for (const Transform* t = this; t; t = t->parent_)
            if (t->changedAt_ > at) return false;
        return true;
    }
    friend class GameObject;
    // The world position is read far more often than set (every fighter reads every other's
    // many times a frame), so it is kept until this transform or one above it changes. A
    // change only stamps the transform that changed, from one clock for all: the transforms
    // below it, most of which nobody reads, are not visited, and a kept position checks the
    // stamps above it when read. What such a read touches lies together, the walk up first.
    static inline uint64_t changeClock_ = 1;
    uint64_t changedAt_ = 0;
    Transform* parent_ = nullptr;
    // The clock when the kept position was worked out; 0 when it never was.
    mutable uint64_t worldAt_ = 0;
    mutable Vector3 worldPosition_{};
    Vector3 localPosition_{};
    Vector3 localScale_{1, 1, 1};
    float localRotation_ = 0;
    TransformListener* listener_ = nullptr;
    bool ownerNotified_ = false;
};
