#include "battle/BattlePool.h"

#include "engine/log/Log.h"

namespace {
size_t& Live() {
    static size_t live = 0;
    return live;
}
}  // namespace

GameObject* BattlePool::Spawn(const GameObject& original, GameObject* parent) {
    GameObject* copy = Instantiate(original, parent);
    if (!copy) {
        Log::Error("could not copy '{}'", original.Name());
        return nullptr;
    }
    if (!copy->ActiveSelf()) copy->SetActive(true);
    ++Live();
    return copy;
}

void BattlePool::Despawn(GameObject* object) {
    if (!object || object->IsPendingDestroy()) return;
    object->SetActive(false);
    Destroy(object);
    if (Live() > 0) --Live();
}

size_t BattlePool::LiveCount() {
    return Live();
}
