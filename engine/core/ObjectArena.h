// Where game objects and their components live: one arena in spawn order, on huge pages where
// the system grants them, so that a fighter's objects sit side by side and a battle of a
// thousand fighters costs the processor few page-table walks.
#pragma once

#include <cstddef>
#include <new>

namespace ObjectArena {
// A block of at least `size` bytes, 16-byte aligned. Blocks freed earlier are handed out again
// to objects of the same rounded size; the arena's memory is never given back.
void* Allocate(size_t size);
void Free(void* block, size_t size) noexcept;

// For the control blocks that references to an object share: made right after the object,
// they land beside it.
template <class T>
struct Allocator {
    using value_type = T;
    Allocator() = default;
    template <class U>
    Allocator(const Allocator<U>&) {}
    T* allocate(size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
    void deallocate(T* p, size_t n) noexcept { Free(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const Allocator<U>&) const {
        return true;
    }
};
}  // namespace ObjectArena
