// Pooled visual effects of the battle (hits, deaths, blood, flashes, skill effects): placed at
// a named anchor, sized to their lifetime and given back when it ends.
#pragma once

#include <string>
#include <vector>

#include "core/base/CoreBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class ParticleEmitter;

class Vfx : public CoreBehaviour {
public:
    // True: the copy becomes a child of its anchor and moves with it; false: it stays under
    // the battle's effect parent where it was spawned.
    bool setParentIsTarget = false;
    // The anchor id this effect is made for.
    std::string spawnPositionId;
    // Lifetime when the caller gives none; 0 or less lives until despawned.
    float destroyDelayTime = 0;
    std::vector<Ref<ParticleEmitter>> particleSystems;
    RoutineHandle removalRoutine;

    // Called on the template: a copy at `spawnTransform`, or null (with "Wrong id!!!" logged)
    // when `spawnPositionId` is not this template's.
    Vfx* Spawn(const std::string& spawnPositionId, Transform* spawnTransform,
               float destroyDelayTime) const;
    // Only while active: replaces a pending removal with one `time` seconds of game time on.
    void DestroyAfter(float time);
    // Only while active: gives the copy back to the pool at once.
    void Destroy();

protected:
    void OnDeactivated() override;

private:
    Routine RemoveAfter(float time);
};
