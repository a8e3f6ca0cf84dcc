#include "engine/core/Engine.h"

#include <algorithm>
#include <vector>

#include "engine/core/EngineInternal.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/net/HttpClient.h"

namespace {
struct Hook {
    uint64_t id;
    FramePhase phase;
    std::function<void()> call;
};

struct EngineState {
    bool inStep = false;
    int hookDepth = 0;
    bool quitting = false;
    uint64_t nextHookId = 1;
    std::vector<Hook> hooks;
    std::vector<Ref<Behaviour>> behaviours;  // in creation order
    size_t behavioursSweepAt = 64;
    // In creation order, only those that may tick: Tick walks it. Raw pointers, read without
    // going through each behaviour's shared control block: a behaviour being freed takes
    // itself off (through its `tickSlot_`), and so does one that turns out not to tick. The
    // holes left are closed up once they are a quarter of the list.
    std::vector<Behaviour*> tickers;
    // Beside each slot, whether its behaviour is active and started: the pass reads this
    // dense array and touches only the behaviours that will tick, so the many that sit
    // inactive (hidden parts, pooled objects) cost no read of their memory each frame.
    std::vector<uint8_t> tickerReady;
    size_t tickerHoles = 0;
    std::vector<Ref<Behaviour>> startQueue;
    std::vector<Ref<GameObject>> destroyObjects;
    std::vector<Ref<Component>> destroyComponents;
};

EngineState& E() {
    // Never destroyed: objects still alive at exit must not outlive the engine's lists.
    static EngineState& state = *new EngineState;
    return state;
}

void RunHooks(FramePhase phase) {
    std::vector<Hook> hooks;
    for (auto& h : E().hooks)
        if (h.phase == phase) hooks.push_back(h);
    for (auto& h : hooks) {
        // A hook removed by an earlier one in this pass does not run.
        bool live = std::any_of(E().hooks.begin(), E().hooks.end(),
                                [&](const Hook& x) { return x.id == h.id; });
        if (live) h.call();
    }
}
}  // namespace

// Runs first-frame hooks of everything enabled since the last pass (and of what those enable).
static void RunStarts() {
    EngineInternal::HookScope scope;
    while (!E().startQueue.empty()) {
        auto queue = std::move(E().startQueue);
        E().startQueue.clear();
        for (auto& r : queue) {
            Behaviour* b = r.Get();
            if (!b) continue;
            EngineAccess::RunStart(b);
        }
    }
}

void EngineAccess::RunStart(Behaviour* b) {
    b->startQueued_ = false;
    if (b->started_ || !b->activated_ || b->pendingDestroy_) return;
    b->started_ = true;
    UpdateTickReady(b);
    b->OnStarted();
}

// The behaviours of a big scene lie all over memory and a tick mostly waits for its object's
// first lines to arrive: ask for those of the behaviours a few slots ahead (and, nearer, for
// their Transforms, which most ticks read) while the current one runs. Only live slots are
// followed; a prefetch changes no result.
void EngineAccess::PrefetchAhead(const std::vector<Behaviour*>& list,
                                 const std::vector<uint8_t>& ready, size_t i, size_t count) {
    constexpr size_t kObjectsAhead = 8, kTransformsAhead = 4;
    const size_t end = std::min(count, list.size());
    if (i + kObjectsAhead < end && ready[i + kObjectsAhead]) {
        const char* b = reinterpret_cast<const char*>(list[i + kObjectsAhead]);
        __builtin_prefetch(b);
        __builtin_prefetch(b + 64);
    }
    if (i + kTransformsAhead < end && ready[i + kTransformsAhead])
        if (const Transform* t = list[i + kTransformsAhead]->transform_) __builtin_prefetch(t);
}

void EngineAccess::RunTicks() {
    auto& e = E();
    auto& list = e.tickers;
    const size_t count = list.size();  // what is created during this pass ticks from the next frame
    const auto& ready = e.tickerReady;
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        PrefetchAhead(list, ready, i, count);
        if (!ready[i]) continue;
        Behaviour* b = list[i];
        if (b->pendingDestroy_) continue;
        b->Tick();
        // Destruction waits for the frame's end, so `b` is still there (one freed at once by
        // its own tick has emptied its slot already).
        if (list[i] == b && !b->ticks_) ForgetTicker(b);
    }
    if (e.tickerHoles >= 16 && e.tickerHoles * 4 >= list.size()) {
        size_t kept = 0;
        for (size_t i = 0; i < list.size(); ++i)
            if (Behaviour* b = list[i]) {
                b->tickSlot_ = kept;
                e.tickerReady[kept] = e.tickerReady[i];
                list[kept++] = b;
            }
        list.resize(kept);
        e.tickerReady.resize(kept);
        e.tickerHoles = 0;
    }
}

void EngineAccess::AddTicker(Behaviour* b) {
    auto& e = E();
    // Registered once, when created; a second time would tick it twice a frame.
    if (b->tickSlot_ != Behaviour::kNotTicking) return;
    b->tickSlot_ = e.tickers.size();
    e.tickers.push_back(b);
    e.tickerReady.push_back(0);
    UpdateTickReady(b);
}

void EngineAccess::UpdateTickReady(Behaviour* b) {
    if (b->tickSlot_ == Behaviour::kNotTicking) return;
    E().tickerReady[b->tickSlot_] = b->activated_ && b->started_ && !b->tickIdle_;
}

void EngineAccess::SetActivated(Behaviour* b, bool activated) {
    b->activated_ = activated;
    UpdateTickReady(b);
}

void EngineAccess::SetTickIdle(Behaviour* b, bool idle) {
    b->tickIdle_ = idle;
    UpdateTickReady(b);
}

void EngineAccess::ForgetTicker(Behaviour* b) {
    auto& e = E();
    const size_t slot = b->tickSlot_;
    if (slot == Behaviour::kNotTicking) return;
    b->tickSlot_ = Behaviour::kNotTicking;
    if (slot < e.tickers.size() && e.tickers[slot] == b) {
        e.tickers[slot] = nullptr;
        e.tickerReady[slot] = 0;
        ++e.tickerHoles;
    }
}

void EngineAccess::SendPause(bool paused) {
    auto list = E().behaviours;
    for (auto& r : list)
        if (Behaviour* b = r.Get(); b && b->activated_) b->OnAppPaused(paused);
}

void EngineAccess::SendQuit() {
    auto list = E().behaviours;
    for (auto& r : list)
        if (Behaviour* b = r.Get(); b && b->created_) b->OnAppQuit();
}

void Engine::Step(double realSeconds) {
    if (realSeconds < 0) realSeconds = 0;
    auto& e = E();
    e.inStep = true;
    auto& t = Time::state_;
    t.unscaledDeltaTime = static_cast<float>(realSeconds);
    t.deltaTime = static_cast<float>(realSeconds * t.timeScale);
    t.gameTime += realSeconds * t.timeScale;
    t.unscaledTime += realSeconds;
    t.realTime += realSeconds;
    t.frameCount++;

    SceneManager::Update();
    HttpClient::DispatchCompleted();
    MainThreadQueue::RunPending();
    RunHooks(FramePhase::BeforeTick);
    RunStarts();
    {
        EngineInternal::HookScope scope;
        EngineAccess::RunTicks();
        RoutineScheduler::ResumeDue();
        Timers::RunDue();
    }
    RunHooks(FramePhase::AfterTick);
    EngineInternal::FlushDestroyQueue();
    SceneManager::ApplyPendingLoads();
    EngineInternal::FlushDestroyQueue();
    RunHooks(FramePhase::EndOfFrame);
    e.inStep = false;
}

void Engine::Run(int frames, double realSeconds) {
    for (int i = 0; i < frames && !E().quitting; ++i) Step(realSeconds);
}

bool Engine::InFrame() {
    return EngineInternal::InFrame();
}

uint64_t Engine::AddFrameHook(FramePhase phase, std::function<void()> hook) {
    uint64_t id = E().nextHookId++;
    E().hooks.push_back({id, phase, std::move(hook)});
    return id;
}

void Engine::RemoveFrameHook(uint64_t id) {
    auto& h = E().hooks;
    h.erase(std::remove_if(h.begin(), h.end(), [id](auto& x) { return x.id == id; }), h.end());
}

void Engine::SendAppPause(bool paused) {
    EngineInternal::HookScope scope;
    EngineAccess::SendPause(paused);
}

void Engine::Quit() {
    if (E().quitting) return;
    E().quitting = true;
    EngineInternal::HookScope scope;
    EngineAccess::SendQuit();
}

bool Engine::IsQuitting() {
    return E().quitting;
}

void Engine::Reset() {
    SceneManager::Reset();
    RoutineScheduler::Clear();
    Timers::Clear();
    MainThreadQueue::Clear();
    auto& e = E();
    e.hooks.clear();
    e.behaviours.clear();
    e.behavioursSweepAt = 64;
    for (Behaviour* b : e.tickers)
        if (b) b->tickSlot_ = Behaviour::kNotTicking;  // one outliving the scenes may list again
    e.tickers.clear();
    e.tickerReady.clear();
    e.tickerHoles = 0;
    e.startQueue.clear();
    e.destroyObjects.clear();
    e.destroyComponents.clear();
    e.quitting = false;
    Time::state_ = {};
}

bool EngineInternal::InFrame() {
    return E().inStep || E().hookDepth > 0;
}

void EngineInternal::QueueDestroy(GameObject* object) {
    E().destroyObjects.emplace_back(object);
}
void EngineInternal::QueueDestroy(Component* component) {
    E().destroyComponents.emplace_back(component);
}
void EngineInternal::QueueStart(Behaviour* behaviour) {
    E().startQueue.emplace_back(behaviour);
}
void EngineInternal::RegisterBehaviour(Behaviour* behaviour) {
    auto& e = E();
    // Destroyed behaviours leave empty entries behind: swept whenever the list has doubled.
    if (e.behaviours.size() >= e.behavioursSweepAt) {
        e.behaviours.erase(
            std::remove_if(e.behaviours.begin(), e.behaviours.end(), [](auto& r) { return !r; }),
            e.behaviours.end());
        e.behavioursSweepAt = std::max<size_t>(64, 2 * e.behaviours.size());
    }
    e.behaviours.emplace_back(behaviour);
    EngineAccess::AddTicker(behaviour);
}

void EngineInternal::FlushDestroyQueue() {
    auto& e = E();
    // Destroy hooks may ask for more destruction; keep going until nothing is left.
    e.hookDepth++;
    while (!e.destroyObjects.empty() || !e.destroyComponents.empty()) {
        auto components = std::move(e.destroyComponents);
        e.destroyComponents.clear();
        for (auto& c : components)
            if (Component* live = c.Get()) Lifecycle::DestroyComponentNow(live);
        auto objects = std::move(e.destroyObjects);
        e.destroyObjects.clear();
        for (auto& o : objects)
            if (GameObject* live = o.Get()) Lifecycle::DestroyNow(live);
    }
    e.hookDepth--;
}

EngineInternal::HookScope::HookScope() {
    E().hookDepth++;
}

EngineInternal::HookScope::~HookScope() {
    auto& e = E();
    e.hookDepth--;
    // Outside a frame (start-up code, tests), destruction asked for by hooks happens as soon as
    // the outermost hook returns.
    if (e.hookDepth == 0 && !e.inStep) FlushDestroyQueue();
}
