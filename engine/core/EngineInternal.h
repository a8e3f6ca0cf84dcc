// Engine state shared by the files of engine/core; not for game code.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Object.h"

class GameObject;
class Component;
class Behaviour;

// The engine loop's access to behaviours' private state.
class EngineAccess {
public:
    static void RunStart(Behaviour* b);
    static void RunTicks();
    static void PrefetchAhead(const std::vector<Behaviour*>& list,
                              const std::vector<uint8_t>& ready, size_t i, size_t count);
    // Puts a behaviour at the end of the tick list, and takes one being freed off it.
    static void AddTicker(Behaviour* b);
    static void ForgetTicker(Behaviour* b);
    // Sets a behaviour's active flag and the tick list's copy of it together.
    static void SetActivated(Behaviour* b, bool activated);
    static void SetTickIdle(Behaviour* b, bool idle);
    static void SendPause(bool paused);
    static void SendQuit();

private:
    // The tick list's copy of whether a behaviour is active, started and not idle, refreshed
    // whenever one of them changes.
    static void UpdateTickReady(Behaviour* b);
};

namespace EngineInternal {
// True inside Engine::Step or inside any hook the engine is running.
bool InFrame();
void QueueDestroy(GameObject* object);
void QueueDestroy(Component* component);
void QueueStart(Behaviour* behaviour);
void RegisterBehaviour(Behaviour* behaviour);
// Destroys what was queued; called at the end of a frame and after hooks run outside one.
void FlushDestroyQueue();

// Marks a stretch in which the engine runs hooks; destruction asked for inside it waits.
class HookScope {
public:
    HookScope();
    ~HookScope();
    HookScope(const HookScope&) = delete;
};
}  // namespace EngineInternal
