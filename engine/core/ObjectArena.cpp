#include "engine/core/ObjectArena.h"

#include <sys/mman.h>

#include <cstdint>
#include <mutex>

namespace {
// Under AddressSanitizer every object keeps its own allocation, so that a use after it was
// destroyed is still caught.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kArena = false;
#else
constexpr bool kArena = true;
#endif

constexpr size_t kGrain = 16;
// Bigger objects are rare (a few managers): they go to the general heap.
constexpr size_t kLargest = 4096;
constexpr size_t kClasses = kLargest / kGrain + 1;
// Objects of two lines or more start on a line, so that the fields a class keeps together
// after its base's share as few lines as they can (a transform's position fields, one line).
constexpr size_t kLine = 64;
constexpr size_t kLineAligned = 2 * kLine;
constexpr size_t kHugePage = size_t{2} << 20;
constexpr size_t kChunk = 4 * kHugePage;

struct FreeBlock {
    FreeBlock* next;
};

struct Arena {
    std::mutex mutex;
    FreeBlock* free[kClasses] = {};
    char* next = nullptr;
    char* end = nullptr;

    // A fresh chunk aligned on a huge page, so that the kernel can back it with huge pages.
    bool Grow() {
        void* raw = mmap(nullptr, kChunk + kHugePage, PROT_READ | PROT_WRITE,
                         MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED) return false;
        auto start = reinterpret_cast<uintptr_t>(raw);
        uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
        // The unaligned head and tail are given back at once.
        if (aligned > start) munmap(raw, aligned - start);
        uintptr_t tail = aligned + kChunk, rawEnd = start + kChunk + kHugePage;
        if (rawEnd > tail) munmap(reinterpret_cast<void*>(tail), rawEnd - tail);
#ifdef MADV_HUGEPAGE
        madvise(reinterpret_cast<void*>(aligned), kChunk, MADV_HUGEPAGE);
#endif
        next = reinterpret_cast<char*>(aligned);
        end = next + kChunk;
        return true;
    }
};

Arena& TheArena() {
    static Arena* arena = new Arena;  // outlives every object freed at exit
    return *arena;
}

// An empty request takes the smallest class.
size_t ClassOf(size_t size) {
    return size == 0 ? 1 : (size + kGrain - 1) / kGrain;
}
}  // namespace

namespace ObjectArena {
void* Allocate(size_t size) {
    if (!kArena || size > kLargest) return ::operator new(size);
    const size_t c = ClassOf(size);
    Arena& a = TheArena();
    std::lock_guard lock(a.mutex);
    if (FreeBlock* b = a.free[c]) {
        a.free[c] = b->next;
        return b;
    }
    const size_t bytes = c * kGrain;
    if (a.next && bytes >= kLineAligned)
        a.next = reinterpret_cast<char*>((reinterpret_cast<uintptr_t>(a.next) + kLine - 1) &
                                         ~uintptr_t{kLine - 1});
    if (a.next == nullptr || a.next > a.end || static_cast<size_t>(a.end - a.next) < bytes)
        if (!a.Grow()) throw std::bad_alloc();
    void* block = a.next;
    a.next += bytes;
    return block;
}

void Free(void* block, size_t size) noexcept {
    if (!block) return;
    if (!kArena || size > kLargest) return ::operator delete(block);
    const size_t c = ClassOf(size);
    Arena& a = TheArena();
    std::lock_guard lock(a.mutex);
    auto* b = static_cast<FreeBlock*>(block);
    b->next = a.free[c];
    a.free[c] = b;
}
}  // namespace ObjectArena
