// Scenes built by code, loaded by name at once or in the background.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"

class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    ~Scene();
    const std::string& Name() const { return name_; }
    // Activated scenes run their objects' hooks; a scene being loaded in the background holds
    // its objects without running anything until it activates.
    bool IsActivated() const { return activated_; }
    std::vector<GameObject*> RootObjects() const;

private:
    friend class GameObject;
    friend class SceneManager;
    friend class Lifecycle;
    friend class ObjectCloner;
    void AddRoot(std::unique_ptr<GameObject> object);
    std::unique_ptr<GameObject> TakeRoot(GameObject* object);

    std::string name_;
    bool activated_ = false;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

// Progress of a background scene load. Activation waits for `allowSceneActivation`.
class AsyncOperation {
public:
    // 0 to 0.9 while loading, 0.9 while held, 1 once the scene has activated.
    float Progress() const { return progress_; }
    bool IsDone() const { return done_; }
    bool allowSceneActivation = true;

private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool built_ = false;
    double startedAt_ = 0;
    std::unique_ptr<Scene> scene_;
};

using SceneBuilder = std::function<void(Scene&)>;

class SceneManager {
public:
    static void RegisterScene(const std::string& name, SceneBuilder builder);
    static bool HasScene(const std::string& name);
    // The registered scenes' names, sorted.
    static std::vector<std::string> SceneNames();
    // Replaces the loaded scenes (all but the persistent one) with a fresh build of `name`.
    // Inside a frame it happens at the end of that frame; outside one, at once.
    static bool LoadScene(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // A background load takes at least this much real time (to show slow loads in tests).
    static void SetMinimumLoadSeconds(const std::string& name, double seconds);

    // The scene loaded last, where new objects go.
    static Scene* ActiveScene();
    // Holds the objects marked to survive scene loads.
    static Scene* PersistentScene();
    // Loaded scenes, the persistent one first.
    static std::vector<Scene*> LoadedScenes();
    // Moves the root of `object`'s tree to the persistent scene.
    static void MarkSurviveLoads(GameObject* object);

    // Called by the engine each frame.
    static void Update();
    static void ApplyPendingLoads();
    // Destroys every scene (tests start clean).
    static void Reset();

    // Marks a built scene as running and runs its hooks; used by the loads above.
    static void ActiveSceneActivate(Scene* scene);

    // Listeners told of every scene that finished loading (after its objects' hooks ran), in
    // the order they were added. A listener may add or remove listeners.
    static uint64_t AddSceneLoadedListener(std::function<void(Scene&)> listener);
    static void RemoveSceneLoadedListener(uint64_t id);
};

namespace detail {
template <class T>
T* FindInTree(GameObject* o) {
    if (!o->ActiveSelf() || o->IsPendingDestroy()) return nullptr;
    if (T* t = o->GetComponent<T>()) return t;
    for (GameObject* c : o->Children())
        if (T* t = FindInTree<T>(c)) return t;
    return nullptr;
}
}  // namespace detail

template <class T>
T* FindObjectOfType() {
    for (Scene* scene : SceneManager::LoadedScenes()) {
        if (!scene->IsActivated()) continue;
        for (GameObject* root : scene->RootObjects())
            if (T* t = detail::FindInTree<T>(root)) return t;
    }
    return nullptr;
}
