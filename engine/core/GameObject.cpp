/*
 * Keeps the object tree and its links consistent. An object is owned through a unique_ptr in its
 * parent's child list, its scene's root list or, for a template root, by its holder; the parent,
 * scene and Transform links are raw pointers updated alongside. Edits to the tree, the active flag
 * or the component list are announced with NotifyChanged, and on a live object Lifecycle then runs
 * the hooks the edit calls for. Destruction is either carried out on the spot or queued while a
 * frame is running.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/EngineInternal.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

GameObject::GameObject(std::string name) : name_(std::move(name)) {}

GameObject::~GameObject() {
    // Children first, then components, so nothing outlives what it hangs from.
    children_.clear();
    components_.clear();
}

GameObject* GameObject::Create(std::string name, Scene* scene) {
    if (!scene) scene = SceneManager::ActiveScene();
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->scene_ = scene;
    raw->AddComponent<Transform>();
    scene->AddRoot(std::move(object));
    return raw;
}

GameObject* GameObject::Create(std::string name, GameObject* parent) {
    // The cast picks the Scene overload; a bare nullptr would fit both overloads and be ambiguous.
    if (!parent) return Create(std::move(name), static_cast<Scene*>(nullptr));
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = object.get();
    raw->scene_ = parent->scene_;
    raw->isTemplate_ = parent->isTemplate_;
    // There is no Transform yet, so this sets only parent_. AddComponent below reaches
    // SetTransform, which reads parent_ to link the Transform, and Attach needs the link to see
    // whether the parents are active.
    raw->LinkParent(parent);
    parent->children_.push_back(std::move(object));
    raw->AddComponent<Transform>();
    parent->NotifyChanged();
    return raw;
}

std::unique_ptr<GameObject> GameObject::CreateTemplate(std::string name) {
    auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    object->isTemplate_ = true;
    object->AddComponent<Transform>();
    return object;
}

bool GameObject::ActiveInHierarchy() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (!o->activeSelf_ || o->pendingDestroy_) return false;
    return true;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    // Set before Refresh, because Lifecycle works out the wanted state of each behaviour from this
    // flag through ActiveInHierarchy.
    activeSelf_ = active;
    NotifyChanged();
    if (Lifecycle::IsLive(this)) Lifecycle::Refresh(this);
}

std::vector<GameObject*> GameObject::Children() const {
    std::vector<GameObject*> out;
    out.reserve(children_.size());
    for (auto& c : children_) out.push_back(c.get());
    return out;
}

void GameObject::SetSceneRecursive(Scene* scene) {
    scene_ = scene;
    for (auto& c : children_) c->SetSceneRecursive(scene);
}

void GameObject::SetParent(GameObject* parent, bool keepWorldPosition) {
    if (parent == parent_) return;
    // The walk starts at the new parent itself, so it refuses both the object and anything below
    // it. Otherwise the object would end up owned by its own subtree, and upward walks would never
    // end.
    for (GameObject* p = parent; p; p = p->parent_) {
        if (p == this) {
            Log::Error("cannot put '{}' under its own child '{}'", name_, parent->name_);
            return;
        }
    }
    if (parent && parent->isTemplate_ != isTemplate_) {
        Log::Error("cannot mix template and scene objects ('{}' under '{}')", name_, parent->name_);
        return;
    }
    // Read while the old parent is still linked; the position is put back once the new link is in
    // place.
    Vector3 world = transform_->Position();
    NotifyChanged();  // where it leaves
    std::unique_ptr<GameObject> self;
    if (parent_) {
        auto& siblings = parent_->children_;
        auto it = std::find_if(siblings.begin(), siblings.end(),
                               [this](auto& c) { return c.get() == this; });
        // Ownership rests in this local between the two lists. Erasing the slot without moving it
        // out first would free the object in the middle of its own method.
        self = std::move(*it);
        siblings.erase(it);
    } else if (scene_) {
        self = scene_->TakeRoot(this);
    } else {
        Log::Error("'{}' is a template root and cannot be moved", name_);
        return;
    }
    LinkParent(parent);
    if (parent) {
        // Each object holds its own scene pointer, which Lifecycle::IsLive reads, so the whole
        // subtree has to follow.
        SetSceneRecursive(parent->scene_);
        parent->children_.push_back(std::move(self));
    } else {
        scene_->AddRoot(std::move(self));
    }
    transform_->InvalidateWorld();
    NotifyChanged();  // where it arrives
    if (keepWorldPosition) transform_->SetPosition(world);
    if (Lifecycle::IsLive(this)) Lifecycle::Refresh(this);
}

// Takes one name per round: "arm/hand" splits at 3 into "arm" and "hand", and the second round
// finds no slash and uses the rest. Among siblings of the same name the first wins, with no going
// back to try another. An empty path gives null, and a trailing slash is ignored.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (auto& c : current->children_)
            if (c->name_ == part) {
                next = c.get();
                break;
            }
        if (!next) return nullptr;
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return current == this ? nullptr : const_cast<GameObject*>(current);
}

int GameObject::SiblingIndex() const {
    if (!parent_) {
        // A template root has neither parent nor scene, so it counts as index 0.
        if (!scene_) return 0;
        auto roots = scene_->RootObjects();
        return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
    }
    auto& s = parent_->children_;
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i].get() == this) return static_cast<int>(i);
    return 0;
}

void GameObject::SetSiblingIndex(int index) {
    std::vector<std::unique_ptr<GameObject>>* list = nullptr;
    if (parent_)
        list = &parent_->children_;
    else if (scene_)
        list = &scene_->roots_;
    if (!list) return;
    auto it = std::find_if(list->begin(), list->end(), [this](auto& c) { return c.get() == this; });
    if (it == list->end()) return;
    auto self = std::move(*it);
    list->erase(it);
    // The object is already out of the list, so the size counts only its siblings and is itself a
    // valid index, meaning the end. In a list of four, index 9 becomes 3 and the object lands
    // last.
    index = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + index, std::move(self));
    NotifyChanged();
}

void GameObject::NotifyChanged() const {
    for (const GameObject* o = this; o; o = o->parent_)
        if (o->attachment_) {
            o->attachment_->OnObjectChanged(*this);
            return;
        }
}

void GameObject::SetAsLastSibling() {
    // Relies on the clamp in SetSiblingIndex to bring this large index down to the number of
    // siblings.
    SetSiblingIndex(1 << 30);
}

// Changes links only; moving the owning pointer between child lists is up to the caller. The
// Transform keeps its own parent pointer, which must change together with parent_.
void GameObject::LinkParent(GameObject* parent) {
    parent_ = parent;
    if (transform_) {
        transform_->parent_ = parent ? parent->transform_ : nullptr;
        transform_->ParentChanged();
    }
}

void GameObject::SetTransform(Transform* transform) {
    transform_ = transform;
    transform->parent_ = parent_ ? parent_->transform_ : nullptr;
    transform->ParentChanged();
    // Children linked before this Transform was set could not point their Transforms at it, so
    // they are linked again.
    for (auto& child : children_) child->LinkParent(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component* raw = component.get();
    raw->owner_ = this;
    // The first Transform attached becomes the object's own; a later one is stored like other
    // components and leaves transform_ alone.
    if (!transform_)
        if (auto* t = dynamic_cast<Transform*>(raw)) SetTransform(t);
    components_.push_back(std::move(component));
    ++componentsVersion_;
    NotifyChanged();
    if (Lifecycle::IsLive(this) && ActiveInHierarchy()) {
        // One hook scope for both hooks: a creation hook that destroys this object (a duplicate
        // singleton) must not free it before the enable step has looked at it.
        EngineInternal::HookScope scope;
        // The creation hook may destroy the component, so Sync gets it through the reference,
        // which then reads as null and fails the cast.
        Ref<Component> guard(raw);
        Lifecycle::Create(raw);
        if (auto* b = dynamic_cast<Behaviour*>(guard.Get())) Lifecycle::Sync(b);
    }
}

void Destroy(GameObject* object) {
    if (!object || object->IsPendingDestroy()) return;
    // Only the root is refused: a child inside a template is owned by its parent's list and can be
    // removed from there.
    if (object->IsTemplate() && !object->Parent()) {
        Log::Error("template '{}' is owned by its holder and cannot be destroyed", object->Name());
        return;
    }
    // Marking comes first even when the freeing is queued, so from here on the subtree counts as
    // inactive and GetComponent skips its components.
    Lifecycle::MarkPendingDestroy(object);
    if (!Lifecycle::IsLive(object) || !EngineInternal::InFrame())
        Lifecycle::DestroyNow(object);
    else
        EngineInternal::QueueDestroy(object);
}

void Destroy(Component* component) {
    if (!component) return;
    // transform_ is a raw pointer that the object and its children's Transforms rely on, so the
    // Transform goes only with its object.
    if (dynamic_cast<Transform*>(component)) {
        Log::Error("the transform of '{}' cannot be destroyed alone", component->Name());
        return;
    }
    GameObject* owner = component->GetGameObject();
    if (!owner || !Lifecycle::IsLive(owner) || !EngineInternal::InFrame())
        Lifecycle::DestroyComponentNow(component);
    else
        EngineInternal::QueueDestroy(component);
}

void DestroyImmediate(GameObject* object) {
    if (!object) return;
    Lifecycle::MarkPendingDestroy(object);
    Lifecycle::DestroyNow(object);
}
