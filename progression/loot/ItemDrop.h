// A loot drop: a pooled sprite that pops out of a unit, hops sideways towards the middle of
// the field, pauses and flies to the counter it feeds. The player never picks it up.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/math/Vector.h"

class ItemDrop : public CoreBehaviour {
public:
    static constexpr float kHopSeconds = 0.833f;
    static constexpr float kPauseSeconds = 0.7f;
    static constexpr float kFlySeconds = 0.3f;

    // One is picked at random for each drop; content loading rejects an empty list.
    std::vector<std::string> dropSfxs;

    // Called on the template: plays a drop sound, spawns one drop from the pool under the
    // battle's drop parent at `startPos`, moves it and runs `onMoveEnd` when it lands. A drop
    // destroyed on the way (the battle ended) never lands.
    virtual void Init(Vector3 startPos, Vector3 endPos, std::function<void()> onMoveEnd) const;

    // Where a drop starting at `start` hops to: 1.1 to 1.5 units towards x = 0 (right from
    // x = 0 itself), at a height of -0.7 to 0.7 whatever the start height.
    static Vector3 HopTarget(Vector3 start);

protected:
    // Drops fly on real time, so pausing or speeding up the battle does not touch them.
    virtual bool IgnoresTimeScale() const { return true; }
};

// The support-card experience drop: the same motion on game time, so it freezes with a pause
// and hurries with the fast speed.
class SupportCardExpDrop : public ItemDrop {
protected:
    bool IgnoresTimeScale() const override { return false; }
};
