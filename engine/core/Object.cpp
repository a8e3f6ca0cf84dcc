#include "engine/core/Object.h"

#include <atomic>

#include "engine/core/ObjectArena.h"

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

// The control block is made right after the object, so the arena puts it beside the object:
// every reference's check that its object is alive reads a line the object's own use brings in.
Object::Object()
    : control_(std::allocate_shared<ObjectControl>(ObjectArena::Allocator<ObjectControl>{})),
      instanceId_(nextInstanceId++) {
    control_->target = this;
}

void* Object::operator new(size_t size) {
    return ObjectArena::Allocate(size);
}

void Object::operator delete(void* p, size_t size) noexcept {
    ObjectArena::Free(p, size);
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    control_->target = nullptr;
    endedCount_.fetch_add(1, std::memory_order_relaxed);
}
