#pragma once
// Counts C++ heap allocations made on this thread while an AllocationCounter is alive, for tests
// of "a steady frame allocates nothing".
//
// Counting needs the program's global operator new, so this header *replaces* it (and the
// matching deletes): include it in exactly one .cpp of a test program. A second .cpp including it
// fails to link with duplicate definitions; that is the intended guard. Never include it from the
// shared support library, or every test program would get the replacement.
#include <cstdint>
#include <cstdlib>
#include <new>

// GCC sees the replaced new and delete of the including file inlined into each other and takes
// free() for a mismatch; they do pair (both go to malloc and free).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace testing_support {

namespace allocation_counter_detail {
inline thread_local int64_t allocations = 0;
inline thread_local int counting = 0;  // open counters on this thread
}  // namespace allocation_counter_detail

class AllocationCounter {
  public:
    AllocationCounter() : start_(allocation_counter_detail::allocations) {
        ++allocation_counter_detail::counting;
    }
    ~AllocationCounter() { --allocation_counter_detail::counting; }
    AllocationCounter(const AllocationCounter&) = delete;
    AllocationCounter& operator=(const AllocationCounter&) = delete;

    // Allocations on this thread since this counter was made.
    [[nodiscard]] int64_t count() const { return allocation_counter_detail::allocations - start_; }

  private:
    int64_t start_;
};

}  // namespace testing_support

// Every form, so that each new pairs with one of these deletes (the library's temporary buffers
// use the nothrow forms; a sanitizer reports new and free mismatched otherwise).
void* operator new(std::size_t size) {
    if (testing_support::allocation_counter_detail::counting)
        ++testing_support::allocation_counter_detail::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (testing_support::allocation_counter_detail::counting)
        ++testing_support::allocation_counter_detail::allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
