/*
 * Holds the run's one store in a slot, creating an HttpStore whenever Current finds the slot
 * empty.
 */
#include "platform/store/IStore.h"

#include "platform/store/HttpStore.h"

namespace {
std::unique_ptr<IStore>& Slot() {
    static std::unique_ptr<IStore> store;
    return store;
}
}  // namespace

IStore& IStore::Current() {
    if (!Slot()) Slot() = std::make_unique<HttpStore>();
    return *Slot();
}

void IStore::Install(std::unique_ptr<IStore> store) {
    Slot() = std::move(store);
}
