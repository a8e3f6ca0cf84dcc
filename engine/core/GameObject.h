// Game objects: a name, an active flag, a parent and children, and the components they own.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeName.h"

class Scene;

// The shared kind of components of type T (see ComponentKind).
template <class T>
const ComponentKind& KindOfComponent() {
    static const ComponentKind kind = [] {
        ComponentKind k{TypeNameOf<T>()};
        if constexpr (std::is_copy_constructible_v<T>)
            k.clone = [](const Component& from) -> std::unique_ptr<Component> {
                return std::make_unique<T>(static_cast<const T&>(from));
            };
        return k;
    }();
    return kind;
}

class GameObject : public Object {
public:
    // A new object at the root of `scene`, or of the active scene when none is given.
    static GameObject* Create(std::string name, Scene* scene = nullptr);
    // A new object under `parent`, in the parent's scene (or template).
    static GameObject* Create(std::string name, GameObject* parent);
    // An object template: kept outside every scene, no hooks run on it, copied by Instantiate.
    static std::unique_ptr<GameObject> CreateTemplate(std::string name);

    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and all its parents, and not being destroyed.
    bool ActiveInHierarchy() const;
    void SetActive(bool active);

    Scene* GetScene() const { return scene_; }
    bool IsTemplate() const { return isTemplate_; }
    bool IsPendingDestroy() const { return pendingDestroy_; }

    Transform* GetTransform() const { return transform_; }
    GameObject* Parent() const { return parent_; }
    std::vector<GameObject*> Children() const;
    size_t ChildCount() const { return children_.size(); }
    GameObject* Child(size_t index) const {
        return index < children_.size() ? children_[index].get() : nullptr;
    }
    // Moves this object under `parent` (or to its scene's root when null). The world position
    // is kept when `keepWorldPosition`.
    void SetParent(GameObject* parent, bool keepWorldPosition = true);
    // A direct child by name, or a path of names joined by "/".
    GameObject* FindChild(std::string_view path) const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = component.get();
        Component& base = *raw;
        base.kind_ = &KindOfComponent<T>();
        Attach(std::move(component));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && !c->pendingDestroy_) out.push_back(t);
        return out;
    }
    // This object first, then its children depth first.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !ActiveInHierarchy() && !isTemplate_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (auto& child : children_) {
            if (!includeInactive && !child->activeSelf_) continue;
            if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const GameObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
    // Changes whenever a component is added to or removed from this object, so that what is
    // read from the components can be kept until then.
    uint64_t ComponentsVersion() const { return componentsVersion_; }

    // Data a higher engine layer keeps with each object (the UI's reading of its components),
    // so that per-frame passes find it without a lookup; freed with the object, never copied.
    // It hears of the changes a walk over the tree would see, so that such passes can skip
    // what did not change.
    struct Attachment {
        virtual ~Attachment() = default;
        // The object's active flag, children (added, removed, reordered), parent, components
        // or a behaviour's enabled flag changed, or it is being destroyed; `at` is the object
        // that changed (this one or one below it that has no attachment of its own).
        virtual void OnObjectChanged(const GameObject& at) {}
        // The object's Transform's own position, rotation or scale changed.
        virtual void OnTransformChanged() {}
    };
    Attachment* GetAttachment() const { return attachment_.get(); }
    void SetAttachment(std::unique_ptr<Attachment> attachment) const {
        attachment_ = std::move(attachment);
    }
    // Tells the attachment of this object, or of the nearest object above it that has one, that
    // this object changed (see Attachment::OnObjectChanged).
    void NotifyChanged() const;

private:
    friend class Engine;
    friend class Lifecycle;
    friend class Scene;
    friend class SceneManager;
    friend class ObjectCloner;

    GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeSelf_) return;
        for (auto* t : GetComponents<T>()) out.push_back(t);
        for (auto& child : children_) child->CollectInChildren<T>(out, includeInactive);
    }
    void SetSceneRecursive(Scene* scene);
    // The parent link and the object's Transform, each with the Transforms' copy of the link
    // (see Transform::Parent).
    void LinkParent(GameObject* parent);
    void SetTransform(Transform* transform);

    // What the frame's passes read of every object comes first, beside the object's header.
    bool activeSelf_ = true;
    bool isTemplate_ = false;
    bool pendingDestroy_ = false;
    uint64_t componentsVersion_ = 0;
    GameObject* parent_ = nullptr;
    Transform* transform_ = nullptr;
    std::string name_;
    std::string tag_ = "Untagged";
    Scene* scene_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    std::vector<std::unique_ptr<GameObject>> children_;
    mutable std::unique_ptr<Attachment> attachment_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_ ? owner_->GetComponent<T>() : nullptr;
}

// Destroys an object (with its children) or a single component at the end of the frame.
void Destroy(GameObject* object);
void Destroy(Component* component);
// Destroys at once, running the hooks now; for scene unloads and tests.
void DestroyImmediate(GameObject* object);

// A deep copy of a template (or of any object) under `parent`, or at the root of the active
// scene. Hooks run on the copy when it lands active in a running scene.
GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
// The same, returning the copy's component that matches `component` of the original.
template <class T>
T* Instantiate(const T* component, GameObject* parent = nullptr);

namespace detail {
Component* InstantiateComponent(const Component* component, GameObject* parent);
}

template <class T>
T* Instantiate(const T* component, GameObject* parent) {
    static_assert(std::is_base_of_v<Component, T>);
    return static_cast<T*>(detail::InstantiateComponent(component, parent));
}

// The first live component of type T on an active object of the running scenes.
template <class T>
T* FindObjectOfType();
