/*
 * Builds scenes from registered builder functions, swaps them in as the active scene and keeps a
 * separate scene for objects that outlive a load. Every load takes the same path: a builder fills
 * a new scene, the scenes loaded before it are torn down, then the new one is activated and
 * listeners are told. Loads asked for inside a frame and background loads wait in shared state
 * until ApplyPendingLoads, and Update must have built a background scene before that call can
 * activate it.
 */
#include "engine/core/Scene.h"

#include <algorithm>
#include <map>

#include "engine/core/EngineInternal.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Time.h"
#include "engine/events/Action.h"
#include "engine/log/Log.h"

namespace {
// Owns the scenes, so a raw Scene pointer handed out by SceneManager is good only until that scene
// is unloaded or Reset runs.
struct SceneManagerState {
    std::map<std::string, SceneBuilder> builders;
    std::map<std::string, double> minimumLoadSeconds;
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> loaded;  // the active scene is the last
    std::unique_ptr<Scene> fallback;             // where objects go before any scene is loaded
    // An operation stays here from LoadSceneAsync until it activates, so one held back by
    // allowSceneActivation keeps its built scene waiting.
    std::vector<std::shared_ptr<AsyncOperation>> operations;
    std::vector<std::string> pendingLoads;
    Action<Scene&> sceneLoaded;
};

SceneManagerState& S() {
    // Never destroyed: objects still alive at exit must not outlive the engine's lists.
    static SceneManagerState& state = *new SceneManagerState;
    return state;
}

thread_local Scene* sceneUnderConstruction = nullptr;
}  // namespace

Scene::~Scene() {
    roots_.clear();
}

std::vector<GameObject*> Scene::RootObjects() const {
    std::vector<GameObject*> out;
    out.reserve(roots_.size());
    for (auto& r : roots_) out.push_back(r.get());
    return out;
}

void Scene::AddRoot(std::unique_ptr<GameObject> object) {
    object->LinkParent(nullptr);
    object->SetSceneRecursive(this);
    roots_.push_back(std::move(object));
}

// Hands ownership to the caller and keeps the order of the other roots. The object's scene pointer
// is left as it was until AddRoot sets it; null means the object is not a root here.
std::unique_ptr<GameObject> Scene::TakeRoot(GameObject* object) {
    auto it =
        std::find_if(roots_.begin(), roots_.end(), [object](auto& r) { return r.get() == object; });
    if (it == roots_.end()) return nullptr;
    auto out = std::move(*it);
    roots_.erase(it);
    return out;
}

// Registering a name again replaces its builder. Waiting loads store only the name, so they use
// whichever builder is registered when they are built.
void SceneManager::RegisterScene(const std::string& name, SceneBuilder builder) {
    S().builders[name] = std::move(builder);
}

std::vector<std::string> SceneManager::SceneNames() {
    std::vector<std::string> names;
    for (const auto& entry : S().builders) names.push_back(entry.first);
    return names;
}

bool SceneManager::HasScene(const std::string& name) {
    return S().builders.count(name) > 0;
}

void SceneManager::SetMinimumLoadSeconds(const std::string& name, double seconds) {
    S().minimumLoadSeconds[name] = seconds;
}

namespace {
std::unique_ptr<Scene> Build(const std::string& name) {
    auto scene = std::make_unique<Scene>(name);
    // Saved and put back so that a build started inside another builder returns ActiveScene to the
    // outer scene.
    Scene* previous = sceneUnderConstruction;
    sceneUnderConstruction = scene.get();
    S().builders[name](*scene);
    sceneUnderConstruction = previous;
    return scene;
}

void UnloadAllButPersistent() {
    auto& loaded = S().loaded;
    while (!loaded.empty()) {
        // Taken off the list before its objects die, so ActiveScene no longer returns it to their
        // destroy hooks. Objects those hooks create can land in the fallback scene, which is why
        // that one is emptied last.
        std::unique_ptr<Scene> scene = std::move(loaded.back());
        loaded.pop_back();
        for (GameObject* root : scene->RootObjects()) DestroyImmediate(root);
    }
    if (auto& fallback = S().fallback)
        for (GameObject* root : fallback->RootObjects()) DestroyImmediate(root);
}

void Activate(std::unique_ptr<Scene> scene) {
    EngineInternal::HookScope scope;
    UnloadAllButPersistent();
    Scene* raw = scene.get();
    // Listed before activation, so objects created by the scene's own hooks go into it.
    S().loaded.push_back(std::move(scene));
    // Activation runs every creation hook of the scene, then every enable hook.
    SceneManager::ActiveSceneActivate(raw);
}
}  // namespace

void SceneManager::ActiveSceneActivate(Scene* scene) {
    // Set before the hooks run: FindObjectOfType skips scenes that are not activated, and a hook
    // may search its own scene.
    scene->activated_ = true;
    Lifecycle::Refresh(scene->RootObjects());
    S().sceneLoaded.Invoke(*scene);
}

uint64_t SceneManager::AddSceneLoadedListener(std::function<void(Scene&)> listener) {
    return S().sceneLoaded.Add(std::move(listener));
}

void SceneManager::RemoveSceneLoadedListener(uint64_t id) {
    S().sceneLoaded.Remove(id);
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!HasScene(name)) {
        Log::Error("no scene named '{}'", name);
        return false;
    }
    if (EngineInternal::InFrame()) {
        // True here means the load was accepted; the old scenes stay until ApplyPendingLoads.
        S().pendingLoads.push_back(name);
        return true;
    }
    Activate(Build(name));
    EngineInternal::FlushDestroyQueue();
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    op->startedAt_ = Time::RealtimeSinceStartup();
    if (!HasScene(name)) {
        Log::Error("no scene named '{}'", name);
        // An unknown name gives a finished operation, not null, so a caller polling IsDone does
        // not wait forever.
        op->done_ = true;
        return op;
    }
    S().operations.push_back(op);
    return op;
}

Scene* SceneManager::ActiveScene() {
    if (sceneUnderConstruction) return sceneUnderConstruction;
    auto& s = S();
    if (!s.loaded.empty()) return s.loaded.back().get();
    if (!s.fallback) {
        s.fallback = std::make_unique<Scene>("Untitled");
        s.fallback->activated_ = true;
    }
    return s.fallback.get();
}

Scene* SceneManager::PersistentScene() {
    auto& s = S();
    if (!s.persistent) {
        s.persistent = std::make_unique<Scene>("SurvivesLoads");
        s.persistent->activated_ = true;
    }
    return s.persistent.get();
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    auto& s = S();
    std::vector<Scene*> out;
    if (s.persistent) out.push_back(s.persistent.get());
    for (auto& l : s.loaded) out.push_back(l.get());
    if (s.loaded.empty() && s.fallback) out.push_back(s.fallback.get());
    return out;
}

void SceneManager::MarkSurviveLoads(GameObject* object) {
    if (!object) return;
    while (object->Parent()) object = object->Parent();
    // Only roots are listed in a scene, so the whole tree moves with the topmost parent found
    // above.
    Scene* from = object->GetScene();
    Scene* to = PersistentScene();
    if (!from || from == to) return;
    to->AddRoot(from->TakeRoot(object));
}

void SceneManager::Update() {
    for (auto& op : S().operations) {
        if (op->built_) continue;
        double elapsed = Time::RealtimeSinceStartup() - op->startedAt_;
        double minimum = 0;
        if (auto it = S().minimumLoadSeconds.find(op->sceneName_);
            it != S().minimumLoadSeconds.end())
            minimum = it->second;
        if (elapsed + 1e-9 < minimum) {
            // With a minimum of 2 s and 1 s elapsed, progress is 0.9 * 1 / 2 = 0.45.
            op->progress_ = static_cast<float>(0.9 * elapsed / minimum);
            continue;
        }
        // The builder runs entirely within this call; its objects' hooks wait for activation.
        op->scene_ = Build(op->sceneName_);
        op->built_ = true;
        op->progress_ = 0.9f;
    }
}

void SceneManager::ApplyPendingLoads() {
    auto& s = S();
    // Moved out first, so a LoadScene called by a hook during these activations queues for the
    // next call instead of changing the list being walked.
    auto pending = std::move(s.pendingLoads);
    s.pendingLoads.clear();
    for (auto& name : pending) Activate(Build(name));
    // A copy, because entries are erased below and hooks may start further loads; it also keeps
    // each operation alive after its erase.
    auto ops = s.operations;
    for (auto& op : ops) {
        if (!op->built_ || !op->allowSceneActivation) continue;
        s.operations.erase(std::find(s.operations.begin(), s.operations.end(), op));
        Activate(std::move(op->scene_));
        // Set after Activate returns, so hooks and scene-loaded listeners still see the operation
        // as not done.
        op->progress_ = 1;
        op->done_ = true;
    }
}

void SceneManager::Reset() {
    auto& s = S();
    s.operations.clear();
    s.pendingLoads.clear();
    UnloadAllButPersistent();
    // Objects are destroyed while their scenes still exist; the scenes themselves go afterwards.
    for (auto* scene : {s.persistent.get(), s.fallback.get()})
        if (scene)
            for (GameObject* root : scene->RootObjects()) DestroyImmediate(root);
    s.persistent.reset();
    s.fallback.reset();
    s.builders.clear();
    s.minimumLoadSeconds.clear();
    s.sceneLoaded.Clear();
}
