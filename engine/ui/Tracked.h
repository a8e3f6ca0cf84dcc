// A field of a UI component that the per-frame passes (layout, hit-testing) read. It reads as
// its value; an assignment that changes it tells those passes that its object changed, so that
// they can skip whatever did not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>

class Component;

namespace ui_detail {
// Marks the component's object changed (UIElements::Touch); nothing while it has no object.
void TouchOwner(const Component* owner);
}  // namespace ui_detail

// Names the component a field belongs to (an explicit type, so that a braced value such as
// `{0, 0}` never reads as one).
struct FieldOwner {
    explicit FieldOwner(const Component* c) : component(c) {}
    const Component* component;
};

template <class T>
class Tracked {
public:
    // Declared as `Tracked<T> field{FieldOwner(this), value};` in the component.
    Tracked(FieldOwner owner, T value)
        : value_(std::move(value)),
          ownerOffset_(static_cast<std::int32_t>(reinterpret_cast<const char*>(this) -
                                                 reinterpret_cast<const char*>(owner.component))) {}
    // The copy of a component copies its fields: the offset to the owner is the same in it.
    Tracked(const Tracked&) = default;
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }
    Tracked& operator=(const T& value) {
        if (!(value_ == value)) {
            value_ = value;
            ui_detail::TouchOwner(Owner());
        }
        return *this;
    }

    operator const T&() const { return value_; }
    const T& Get() const { return value_; }
    const T* operator->() const { return &value_; }
    // The value to change in place (`rect->sizeDelta.Edit().x = 4`); the object is marked
    // changed first, whether or not the value then changes.
    T& Edit() {
        ui_detail::TouchOwner(Owner());
        return value_;
    }

private:
    const Component* Owner() const {
        return reinterpret_cast<const Component*>(reinterpret_cast<const char*>(this) -
                                                  ownerOffset_);
    }

    T value_;
    // A member's offset in its component: small, and kept small so that a component's fields
    // (read by the thousand each pass) share cache lines.
    std::int32_t ownerOffset_;
};
