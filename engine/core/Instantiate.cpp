// Deep copies of templates and objects.
#include "engine/core/EngineInternal.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"

namespace {
// Set only while ObjectCloner::Copy clones a tree; when null, copying a Ref notes nothing. Being
// per thread, it leaves Refs copied on other threads out of the list.
thread_local std::vector<detail::RefFixup>* activeFixups = nullptr;
}

std::vector<detail::RefFixup>* detail::ActiveRefFixups() {
    return activeFixups;
}

void detail::NoteRefCopy(void* ref, void (*remap)(void*, const CloneMap&)) {
    // Keeps the address of the new Ref, which must stay put until Copy has run the remaps.
    if (activeFixups) activeFixups->push_back({ref, remap});
}

class ObjectCloner {
public:
    // Copies parents before children and fills `map` and `copies` along the way. The scene and
    // template flag stay at their defaults until Place sets them, so no hooks run here.
    static std::unique_ptr<GameObject> CloneTree(const GameObject& src, CloneMap& map,
                                                 std::vector<Component*>& copies) {
        auto dst = std::unique_ptr<GameObject>(new GameObject(src.name_));
        dst->tag_ = src.tag_;
        dst->activeSelf_ = src.activeSelf_;
        map.Add(&src, dst.get());
        for (auto& c : src.components_) {
            if (c->pendingDestroy_) continue;
            // KindOfComponent sets `clone` only for copy-constructible types.
            if (!c->kind_->clone) {
                Log::Error("'{}' on '{}' cannot be copied; the copy goes without it",
                           c->kind_->name, src.name_);
                continue;
            }
            std::unique_ptr<Component> copy = c->kind_->clone(*c);
            copy->kind_ = c->kind_;
            copy->owner_ = dst.get();
            map.Add(c.get(), copy.get());
            copies.push_back(copy.get());
            if (!dst->transform_)
                if (auto* t = dynamic_cast<Transform*>(copy.get())) dst->SetTransform(t);
            dst->components_.push_back(std::move(copy));
            ++dst->componentsVersion_;
        }
        for (auto& child : src.children_) {
            auto c = CloneTree(*child, map, copies);
            // The component loop above has already given dst its Transform, so the child's
            // Transform can be linked to it directly.
            c->LinkParent(dst.get());
            dst->children_.push_back(std::move(c));
        }
        return dst;
    }

    static GameObject* Place(std::unique_ptr<GameObject> copy, GameObject* parent) {
        GameObject* raw = copy.get();
        if (parent) {
            raw->LinkParent(parent);
            raw->isTemplate_ = parent->isTemplate_;
            raw->SetSceneRecursive(parent->scene_);
            // CloneTree leaves the flag false on the descendants too, so the whole copy must take
            // the value of the place it lands in.
            MarkTemplate(raw, parent->isTemplate_);
            parent->children_.push_back(std::move(copy));
            parent->NotifyChanged();
        } else {
            Scene* scene = SceneManager::ActiveScene();
            raw->SetSceneRecursive(scene);
            MarkTemplate(raw, false);
            scene->AddRoot(std::move(copy));
        }
        // Comes last, since the hooks need the copy to have its final parent, scene and owner.
        if (Lifecycle::IsLive(raw)) Lifecycle::Refresh(raw);
        return raw;
    }

    static void MarkTemplate(GameObject* o, bool isTemplate) {
        o->isTemplate_ = isTemplate;
        for (auto& c : o->children_) MarkTemplate(c.get(), isTemplate);
    }

    static std::unique_ptr<GameObject> Copy(const GameObject& original, CloneMap& map) {
        std::vector<detail::RefFixup> fixups;
        std::vector<Component*> copies;
        // Saved and put back so that a copy made during another one collects its own fixups and
        // then lets the outer one go on with its list.
        auto* previous = activeFixups;
        activeFixups = &fixups;
        auto copy = CloneTree(original, map, copies);
        activeFixups = previous;
        // Waits for the full map, as a Ref may point at an object cloned later than itself. One
        // whose target lies outside the copied tree has no entry and keeps its target. OnCloned
        // follows, so it sees the remapped references.
        for (auto& f : fixups) f.remap(f.ref, map);
        for (Component* c : copies) c->OnCloned(map);
        return copy;
    }
};

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    EngineInternal::HookScope scope;
    CloneMap map;
    return ObjectCloner::Place(ObjectCloner::Copy(original, map), parent);
}

Component* detail::InstantiateComponent(const Component* component, GameObject* parent) {
    if (!component || !component->GetGameObject()) {
        Log::Error("cannot instantiate an absent template");
        return nullptr;
    }
    EngineInternal::HookScope scope;
    CloneMap map;
    auto copy = ObjectCloner::Copy(*component->GetGameObject(), map);
    // Null when CloneTree left the component out, either because it was pending destruction or
    // because its kind has no clone function.
    auto* result = static_cast<Component*>(map.Find(component));
    ObjectCloner::Place(std::move(copy), parent);
    return IsAlive(result) ? result : nullptr;
}
