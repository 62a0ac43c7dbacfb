// The replaced global operator new and deletes that AllocationCounter counts with. Linked only into
// the test programs that count (see AllocationCounter.h).
#include "tests/support/AllocationCounter.h"

#include <cstdlib>
#include <new>

// GCC sees the replaced new and delete inlined into each other and takes free() for a mismatch;
// they do pair (both go to malloc and free).
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace testing_support::allocation_counter_detail {
thread_local int64_t allocations = 0;
thread_local int counting = 0;
}  // namespace testing_support::allocation_counter_detail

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
