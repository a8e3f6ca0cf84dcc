// A frame hook that survives Engine::Reset: systems outside engine/core (input, tweens, pools)
// install their per-frame work through it and learn when the engine was reset under them.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Engine.h"

class SessionHook {
public:
    // `onFrame` runs every frame in `phase`; `onReset` runs (from Ensure) when the hook was lost
    // to an Engine::Reset, so that the owner drops the state of the old run.
    SessionHook(FramePhase phase, std::function<void()> onFrame, std::function<void()> onReset)
        : phase_(phase), onFrame_(std::move(onFrame)), onReset_(std::move(onReset)) {}

    // Installs the hook when the engine does not hold it (first use, or after a reset). Cheap
    // enough to call from every entry point of the owner.
    void Ensure() {
        if (!alive_.expired()) return;
        if (installed_ && onReset_) onReset_();
        auto token = std::make_shared<char>(0);
        alive_ = token;
        installed_ = true;
        // The engine owns the token through the hook; Engine::Reset drops the hook and with it
        // the last owner, which is how a reset is noticed without any help from the engine.
        auto* frame = &onFrame_;
        Engine::AddFrameHook(phase_, [token, frame] { (*frame)(); });
    }

private:
    FramePhase phase_;
    std::function<void()> onFrame_;
    std::function<void()> onReset_;
    std::weak_ptr<char> alive_;
    bool installed_ = false;
};
