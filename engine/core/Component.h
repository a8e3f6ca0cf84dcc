// Components live on game objects; behaviours are components with an enabled flag and the
// lifecycle hooks that the engine calls.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class GameObject;
class Transform;
class Component;

// What every component of one type shares: its name and how to copy it (none for a type that
// cannot be copied). One per type rather than per component, so components stay small and a
// fighter's many of them share fewer cache lines.
struct ComponentKind {
    std::string name;
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
};

class Component : public Object {
public:
    Component() = default;
    // A copy (template instantiation) belongs to no object until the engine attaches it.
    Component(const Component& other) : Object(other) {}
    ~Component() override = default;

    GameObject* GetGameObject() const { return owner_; }
    // Read many times a frame by every fighter: kept here once found, since an object's
    // Transform is its first component and stays with it for its whole life.
    Transform* GetTransform() const { return transform_ ? transform_ : FindTransform(); }
    const std::string& TypeName() const { return kind_->name; }
    // The owner's name, as scripts usually mean it.
    const std::string& Name() const;

    template <class T>
    T* GetComponent() const;

    // Copies references that point into a copied template at the copy's objects. The engine
    // remaps every Ref member automatically; override only for other kinds of links.
    virtual void OnCloned(const CloneMap&) {}

private:
    friend class GameObject;
    friend class Lifecycle;
    friend class ObjectCloner;
    friend class EngineAccess;
    Transform* FindTransform() const;
    GameObject* owner_ = nullptr;
    mutable Transform* transform_ = nullptr;
    static const ComponentKind kPlainKind;
    const ComponentKind* kind_ = &kPlainKind;
    bool created_ = false;
    bool pendingDestroy_ = false;
};

class Behaviour : public Component {
public:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}
    ~Behaviour() override;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in a running scene, and not being destroyed.
    bool IsActiveAndEnabled() const;

    // Starts a routine owned by this behaviour; it stops when this behaviour is disabled or
    // destroyed. Starting one on an inactive behaviour logs an error and returns an empty handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Calls by name on game time: once after `delay`, or repeating every `rate` seconds.
    void Invoke(const std::string& name, double delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, double delay, double rate,
                         std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;

protected:
    // An idle behaviour stays in its place on the tick list but is passed over, for one whose
    // tick would do nothing (until it says otherwise); it is not idle unless it says so.
    void SetTickIdle(bool idle);

    // Lifecycle hooks, in the order the engine calls them.
    virtual void OnCreated() {}
    virtual void OnActivated() {}
    virtual void OnStarted() {}
    // Tick (once a frame while active) is declared below, private.
    virtual void OnDeactivated() {}
    virtual void OnDestroyed() {}
    virtual void OnAppPaused(bool paused) {}
    virtual void OnAppQuit() {}

private:
    friend class Lifecycle;
    friend class Engine;
    friend class EngineAccess;
    // Once a frame while active; subclasses override it (at any access). This default takes the
    // behaviour off the frame's tick list the first time it runs, so it must never be called
    // from an override: it is private, and `Base::Tick()` on a base that does not tick does not
    // compile.
    virtual void Tick() { ticks_ = false; }
    bool enabled_ = true;
    bool activated_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool ticks_ = true;
    bool tickIdle_ = false;
    // Where this behaviour sits in the engine's tick list (kNotTicking once off it).
    static constexpr size_t kNotTicking = static_cast<size_t>(-1);
    size_t tickSlot_ = kNotTicking;
};
