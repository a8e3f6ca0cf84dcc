// Identity of engine objects, and weak references that read as absent once the object is gone.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

class Object;

// Shared between an object and every reference to it. The object clears `target` when the
// engine destroys it, so a reference held anywhere reads as absent from then on.
struct ObjectControl {
    Object* target = nullptr;
};

class Object {
public:
    Object();
    // Copying an object (template instantiation) gives the copy an identity of its own.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Objects and components come from the object arena (see ObjectArena.h).
    static void* operator new(size_t size);
    static void operator delete(void* p, size_t size) noexcept;
    // Over-aligned kinds keep the general heap, which honours their alignment.
    static void* operator new(size_t size, std::align_val_t align) {
        return ::operator new(size, align);
    }
    static void operator delete(void* p, size_t, std::align_val_t align) noexcept {
        ::operator delete(p, align);
    }

    const std::shared_ptr<ObjectControl>& Control() const { return control_; }
    // How many objects have ended so far: while it stands still, every object seen alive
    // since is still alive, so a raw pointer to it kept beside its reference stays good.
    static uint64_t EndedCount() { return endedCount_.load(std::memory_order_relaxed); }
    uint64_t InstanceId() const { return instanceId_; }

private:
    static inline std::atomic<uint64_t> endedCount_{1};
    std::shared_ptr<ObjectControl> control_;
    uint64_t instanceId_;
};

// Maps objects of a template tree to their copies, so that references inside a copied tree
// point into the copy rather than back into the template.
class CloneMap {
public:
    void Add(const Object* from, Object* to) { map_[from] = to; }
    Object* Find(const Object* from) const {
        auto it = map_.find(from);
        return it == map_.end() ? nullptr : it->second;
    }

private:
    std::unordered_map<const Object*, Object*> map_;
};

namespace detail {
struct RefFixup;
// While a template is being copied, every Ref copied with it is noted here so that it can be
// pointed at the copy afterwards (Instantiate does this; nothing else should).
std::vector<RefFixup>* ActiveRefFixups();
void NoteRefCopy(void* ref, void (*remap)(void*, const CloneMap&));
}  // namespace detail

// A weak reference: absent when empty or when the engine has destroyed the object.
// Copied along with a template, it is pointed at the matching object of the copy.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) { Reset(object); }
    Ref(const Ref& other) : control_(other.control_), ptr_(other.ptr_) {
        if (ptr_ && detail::ActiveRefFixups())
            detail::NoteRefCopy(this,
                                [](void* r, const CloneMap& m) { static_cast<Ref*>(r)->Remap(m); });
    }
    Ref(Ref&&) noexcept = default;
    Ref& operator=(const Ref&) = default;
    Ref& operator=(Ref&&) noexcept = default;
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        Reset(other.Get());
    }

    void Reset(T* object = nullptr) {
        if (object) {
            control_ = static_cast<const Object*>(object)->Control();
            ptr_ = object;
        } else {
            control_.reset();
            ptr_ = nullptr;
        }
    }
    T* Get() const { return (control_ && control_->target) ? ptr_ : nullptr; }
    // Which object it was given, alive or not: to compare, never to use. Two references with
    // the same identity were given the same object (its control block outlives it).
    const void* Identity() const { return control_.get(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }

    // Points a reference copied with a template at the matching object of the copy.
    void Remap(const CloneMap& map) {
        if (!ptr_) return;
        if (Object* to = map.Find(static_cast<const Object*>(ptr_))) Reset(static_cast<T*>(to));
    }

private:
    std::shared_ptr<ObjectControl> control_;
    T* ptr_ = nullptr;
};

template <class T>
bool IsAlive(const T* object) {
    return object && static_cast<const Object*>(object)->Control()->target != nullptr;
}
