/*
 * Keeps two lists for each template, copies out in the scene and copies at rest, keyed by the
 * template's instance id. Spawn takes a resting copy of the right scene or instantiates one, and
 * Despawn puts it back under that scene's hidden root. A second map leads from an object's own id
 * to its template, which is how Despawn and IsSpawned find the pool. The public calls other than
 * Clear reach this shared state through Live(), which ensures the session hook first.
 */
#include "engine/pool/ObjectPool.h"

#include <algorithm>
#include <map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/SessionHook.h"
#include "engine/log/Log.h"

namespace {
struct Pool {
    std::vector<Ref<GameObject>> inactive;
    std::vector<Ref<GameObject>> active;
};

struct Pools {
    // By the template's instance id, which no other object ever has.
    std::map<uint64_t, Pool> byTemplate;
    // Which template each object out of (or in) the pool came from.
    std::map<uint64_t, uint64_t> templateOf;
    // One hidden root per scene.
    std::map<const Scene*, Ref<GameObject>> roots;
};

Pools& P() {
    static Pools p;
    return p;
}

SessionHook& Hook() {
    static SessionHook hook(
        FramePhase::EndOfFrame, [] {}, [] { P() = Pools{}; });
    return hook;
}

Pools& Live() {
    Hook().Ensure();
    return P();
}

// Drops references whose object is gone. Spawn dereferences the resting entries without a check,
// so it must prune before it searches them.
void Prune(std::vector<Ref<GameObject>>& list) {
    list.erase(std::remove_if(list.begin(), list.end(), [](auto& r) { return !r; }), list.end());
}

GameObject* RootFor(Scene* scene) {
    auto& roots = Live().roots;
    auto it = roots.find(scene);
    // The key is a bare address that a later scene may reuse, so the stored root counts only if it
    // is alive and still in this scene. Otherwise a new root takes its slot.
    if (it != roots.end())
        if (GameObject* r = it->second.Get(); r && r->GetScene() == scene) return r;
    GameObject* root = GameObject::Create("ObjectPool", scene);
    root->SetActive(false);
    roots[scene].Reset(root);
    return root;
}
}  // namespace

GameObject* ObjectPool::Spawn(const GameObject* templateObject, GameObject* parent,
                              std::optional<Vector3> position) {
    if (!templateObject || !IsAlive(templateObject)) {
        Log::Error("ObjectPool: no template to spawn from");
        return nullptr;
    }
    return Spawn(*templateObject, parent, position);
}

GameObject* ObjectPool::Spawn(const GameObject& templateObject, GameObject* parent,
                              std::optional<Vector3> position) {
    Pools& p = Live();
    // Inserting into a std::map moves no other entry, so this reference holds even if hooks run
    // below spawn from another template.
    Pool& pool = p.byTemplate[templateObject.InstanceId()];
    Prune(pool.inactive);
    Prune(pool.active);
    Scene* scene = parent ? parent->GetScene() : SceneManager::ActiveScene();
    GameObject* object = nullptr;
    // A kept copy of the same scene, so that none leaks into a scene it was not made for.
    for (auto it = pool.inactive.begin(); it != pool.inactive.end(); ++it)
        if ((*it)->GetScene() == scene) {
            object = it->Get();
            pool.inactive.erase(it);
            break;
        }
    Transform* source = templateObject.GetTransform();
    if (object) {
        object->SetParent(parent, false);
    } else {
        // Made under the hidden root so that its hooks wait until it is placed.
        object = Instantiate(templateObject, RootFor(scene));
        // Switched off while still under the inactive root. Otherwise leaving that root for an
        // active parent would activate the copy before its transform is set.
        object->SetActive(false);
        p.templateOf[object->InstanceId()] = templateObject.InstanceId();
        object->SetParent(parent, false);
    }
    Transform* t = object->GetTransform();
    // A reused copy may have been moved or scaled while it was out, so the template's local values
    // are written again after parenting.
    t->SetLocalPosition(source->LocalPosition());
    t->SetLocalRotation(source->LocalRotation());
    t->SetLocalScale(source->LocalScale());
    // Comes after the local values, since a given world position has to override the template's
    // place.
    if (position) t->SetPosition(*position);
    // Listed before activation, so a hook that despawns the object at once finds it among the
    // active ones.
    pool.active.emplace_back(object);
    object->SetActive(true);
    return object;
}

void ObjectPool::Despawn(GameObject* object) {
    if (!object || !IsAlive(object) || object->IsPendingDestroy()) return;
    Pools& p = Live();
    auto it = p.templateOf.find(object->InstanceId());
    if (it == p.templateOf.end()) {
        Log::Warning("ObjectPool: '{}' was not spawned by the pool; destroying it", object->Name());
        Destroy(object);
        return;
    }
    Pool& pool = p.byTemplate[it->second];
    auto out = std::find(pool.active.begin(), pool.active.end(), object);
    if (out == pool.active.end()) return;  // already back in the pool
    // Taken off the list before the hooks run, so a nested Despawn of the same object finds
    // nothing and returns early.
    pool.active.erase(out);
    object->SetActive(false);
    // Its own hooks may have destroyed it or despawned it again.
    if (!IsAlive(object) || object->IsPendingDestroy()) return;
    object->SetParent(RootFor(object->GetScene()), false);
    pool.inactive.emplace_back(object);
}

bool ObjectPool::IsSpawned(const GameObject* object) {
    if (!object || !IsAlive(object)) return false;
    Pools& p = Live();
    auto it = p.templateOf.find(object->InstanceId());
    if (it == p.templateOf.end()) return false;
    auto& active = p.byTemplate[it->second].active;
    return std::find(active.begin(), active.end(), object) != active.end();
}

int ObjectPool::CountInactive(const GameObject& templateObject) {
    // Asking about an unknown template creates an empty pool for it and gives 0.
    auto& pool = Live().byTemplate[templateObject.InstanceId()];
    Prune(pool.inactive);
    return static_cast<int>(pool.inactive.size());
}

int ObjectPool::CountActive(const GameObject& templateObject) {
    auto& pool = Live().byTemplate[templateObject.InstanceId()];
    Prune(pool.active);
    return static_cast<int>(pool.active.size());
}

// Copies still out become strangers to the pool: IsSpawned turns false for them, and a later
// Despawn destroys them with a warning.
void ObjectPool::Clear() {
    P() = Pools{};
}
