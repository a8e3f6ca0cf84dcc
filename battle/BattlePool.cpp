#include "battle/BattlePool.h"

#include <algorithm>
#include <vector>

#include "engine/log/Log.h"

namespace {
struct Pooled {
    // The template it was copied from (read as absent once the template is gone) and the copy.
    Ref<GameObject> source;
    Ref<GameObject> copy;
    bool idle = false;
};

std::vector<Pooled>& Entries() {
    static std::vector<Pooled> entries;
    return entries;
}

// Forgets copies that the engine destroyed (a scene unload) and copies of templates gone.
void Compact() {
    auto& e = Entries();
    e.erase(
        std::remove_if(e.begin(), e.end(), [](const Pooled& p) { return !p.copy || !p.source; }),
        e.end());
}
}  // namespace

GameObject* BattlePool::Spawn(const GameObject& original, GameObject* parent) {
    Compact();
    for (Pooled& p : Entries())
        if (p.idle && p.source.Get() == &original && !p.copy->IsPendingDestroy()) {
            GameObject* copy = p.copy.Get();
            p.idle = false;
            copy->SetParent(parent, false);
            copy->SetActive(true);
            return copy;
        }
    GameObject* copy = Instantiate(original, parent);
    if (!copy) {
        Log::Error("could not copy '{}'", original.Name());
        return nullptr;
    }
    if (!copy->ActiveSelf()) copy->SetActive(true);
    Entries().push_back(
        {Ref<GameObject>(const_cast<GameObject*>(&original)), Ref<GameObject>(copy), false});
    return copy;
}

void BattlePool::Despawn(GameObject* object) {
    if (!object || object->IsPendingDestroy()) return;
    for (Pooled& p : Entries())
        if (p.copy.Get() == object) {
            if (p.idle) return;
            p.idle = true;
            object->SetActive(false);
            return;
        }
    // Not a pooled copy: it has nowhere to go back to.
    object->SetActive(false);
    Destroy(object);
}

size_t BattlePool::LiveCount() {
    Compact();
    return static_cast<size_t>(
        std::count_if(Entries().begin(), Entries().end(), [](const Pooled& p) { return !p.idle; }));
}

size_t BattlePool::IdleCount() {
    Compact();
    return Entries().size() - LiveCount();
}
