/*
 * Spawn runs on a template and prepares a pooled copy: parent, position, then a timed removal. The
 * timer ends in Destroy, which hands the copy back to the pool. removalRoutine holds the one
 * pending timer, and deactivation cancels it.
 */
#include "battle/vfx/Vfx.h"

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/render/ParticleEmitter.h"

Vfx* Vfx::Spawn(const std::string& id, Transform* spawnTransform, float delayArg) const {
    if (id != spawnPositionId) {
        Log::Error("Wrong id!!!");
        return nullptr;
    }
    GameObject* parent = nullptr;
    if (setParentIsTarget) {
        parent = spawnTransform ? spawnTransform->GetGameObject() : nullptr;
    } else if (Transform* vfxs = BattleController::Instance()->vfxsTransform.Get()) {
        parent = vfxs->GetGameObject();
    }
    Vfx* copy = BattlePool::Spawn(this, parent);
    if (!copy) return nullptr;
    if (spawnTransform) copy->GetTransform()->SetPosition(spawnTransform->Position());
    // A caller's 0 falls back to the template's time: 0 with a destroyDelayTime of 1.5 gives 1.5
    // seconds.
    float delay = delayArg > 0 ? delayArg : destroyDelayTime;
    if (!(delay > 0)) return copy;
    for (auto& ref : copy->particleSystems)
        if (ParticleEmitter* p = ref.Get()) {
            p->Stop();
            p->duration = delay;
            p->startLifetime = delay;
            p->Play();
        }
    copy->DestroyAfter(delay);
    return copy;
}

void Vfx::DestroyAfter(float time) {
    if (!IsActiveAndEnabled()) return;
    StopRoutine(removalRoutine);
    removalRoutine = StartRoutine(RemoveAfter(time));
}

Routine Vfx::RemoveAfter(float time) {
    co_await WaitForSeconds(time);
    // Drops the handle of the routine now running, so that the StopRoutine in Destroy doesn't stop
    // the very routine that called it.
    removalRoutine.Reset();
    Destroy();
}

void Vfx::Destroy() {
    if (!IsActiveAndEnabled()) return;
    StopRoutine(removalRoutine);
    BattlePool::Despawn(GetGameObject());
}

void Vfx::OnDeactivated() {
    StopRoutine(removalRoutine);
}
