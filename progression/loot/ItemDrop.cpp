/*
 * Plays one loot drop from spawn to landing. The template's const Init only picks a sound and
 * spawns a pooled copy; a tween sequence then carries the copy, and its completion runs the
 * caller's callback.
 */
#include "progression/loot/ItemDrop.h"

#include "battle/BattleController.h"
#include "battle/BattlePool.h"
#include "core/audio/AudioController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/tween/Tween.h"

Vector3 ItemDrop::HopTarget(Vector3 start) {
    // A start at x = 2 lands between 0.5 and 0.9, while x = 0.5 crosses the middle to between -1.0
    // and -0.6.
    const float offset = start.x > 0 ? Random::Range(-1.5f, -1.1f) : Random::Range(1.1f, 1.5f);
    return {start.x + offset, Random::Range(-0.7f, 0.7f), 0};
}

void ItemDrop::Init(Vector3 startPos, Vector3 endPos, std::function<void()> onMoveEnd) const {
    if (!dropSfxs.empty())
        if (AudioController* audio = AudioController::Instance())
            audio->PlaySfx(dropSfxs[Random::Range(0, static_cast<int>(dropSfxs.size()))]);
    BattleController* battle = BattleController::CachedInstance();
    Transform* parent = battle ? battle->itemsDropTransform.Get() : nullptr;
    ItemDrop* drop = BattlePool::Spawn(this, parent ? parent->GetGameObject() : nullptr);
    if (!drop) return;
    Transform* t = drop->GetTransform();
    t->SetPosition(startPos);
    Ref<GameObject> object(drop->GetGameObject());
    Sequence motion = Sequence::Create();
    motion.Append(Tween::Move(t, HopTarget(startPos), kHopSeconds).SetEase(Ease::OutQuad))
        .AppendInterval(kPauseSeconds)
        .Append(Tween::Move(t, endPos, kFlySeconds))
        .SetUpdate(IgnoresTimeScale())
        .SetTarget(drop->GetGameObject())
        .OnComplete([object, onMoveEnd = std::move(onMoveEnd)] {
            // The callback runs before the drop goes back to the pool, and a drop already
            // destroyed or inactive by then is not despawned again.
            if (onMoveEnd) onMoveEnd();
            if (GameObject* o = object.Get(); o && o->ActiveSelf()) BattlePool::Despawn(o);
        });
}
