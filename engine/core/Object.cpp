#include "engine/core/Object.h"

#include <atomic>

namespace {
std::atomic<uint64_t> nextInstanceId{1};
}

Object::Object() : control_(std::make_shared<ObjectControl>()), instanceId_(nextInstanceId++) {
    control_->target = this;
}

Object::Object(const Object&) : Object() {}

Object::~Object() {
    control_->target = nullptr;
}
