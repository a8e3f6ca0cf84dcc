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
        localPosition_ = p;
        Changed();
    }
    float LocalRotation() const { return localRotation_; }  // degrees about z
    void SetLocalRotation(float degrees) {
        localRotation_ = degrees;
        Changed();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Changed();
    }
    // One listener at most; null removes it.
    void SetChangeListener(TransformListener* listener) { listener_ = listener; }

    Vector3 Position() const;
    void SetPosition(Vector3 world);
    float Rotation() const;
    void SetRotation(float degrees);
    Vector3 LossyScale() const;

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;

    Transform* Parent() const;

private:
    void Changed() {
        if (listener_) listener_->OnTransformChanged();
    }
    Vector3 localPosition_{};
    float localRotation_ = 0;
    Vector3 localScale_{1, 1, 1};
    TransformListener* listener_ = nullptr;
};
