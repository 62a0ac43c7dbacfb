#pragma once
// Generation-checked references to scene objects and components.
//
// Every Object and Component holds a slot in one liveness table. A Ref<T> remembers the slot
// and its generation; once the target is destroyed the slot's generation moves on and every
// Ref to it reads as null, the way a destroyed engine object compares equal to null.
// Stored references between components are Refs, never raw pointers.
#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

struct LiveHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;  // 0 never names a live target
};

namespace liveness {
LiveHandle Acquire();
void Release(LiveHandle handle);
bool Alive(LiveHandle handle);
}  // namespace liveness

// Base of everything a Ref can point at. Not copyable: identity is the point.
class Trackable {
  public:
    Trackable() : handle_(liveness::Acquire()) {}
    virtual ~Trackable() { liveness::Release(handle_); }
    Trackable(const Trackable&) = delete;
    Trackable& operator=(const Trackable&) = delete;

    [[nodiscard]] LiveHandle liveHandle() const { return handle_; }

  private:
    LiveHandle handle_;
};

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) handle_ = static_cast<const Trackable*>(target)->liveHandle();
    }
    Ref(T& target) : Ref(&target) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : target_(other.UncheckedPointer()), handle_(other.Handle()) {}

    // Null once the target is destroyed.
    [[nodiscard]] T* get() const { return target_ && liveness::Alive(handle_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    void Reset() { *this = Ref(); }

    // For conversions between Ref types only.
    [[nodiscard]] T* UncheckedPointer() const { return target_; }
    [[nodiscard]] LiveHandle Handle() const { return handle_; }

  private:
    T* target_ = nullptr;
    LiveHandle handle_{};
};

}  // namespace engine
