#include "battle/campaign/Timeline.h"

#include "engine/store/KeyValueStore.h"

namespace {
std::string UnlockedKey(int id) {
    return "Timeline_" + std::to_string(id) + "_UnLocked";
}
}  // namespace

bool Timeline::Unlocked() const {
    return KeyValueStore::GetInt(UnlockedKey(id), id == 0 ? 1 : 0) == 1;
}

void Timeline::SetUnlocked(bool value) {
    KeyValueStore::SetInt(UnlockedKey(id), value ? 1 : 0);
}
