#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local int64_t allocations = 0;
thread_local int counting = 0;
}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
// The library's temporary buffers use the nothrow forms; every form here must pair with the
// deletes below, or a sanitizer sees new and free mismatched.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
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

namespace engine::render_testing {

AllocationCounter::AllocationCounter() : start_(allocations) {
    ++counting;
}
AllocationCounter::~AllocationCounter() {
    --counting;
}
int64_t AllocationCounter::count() const {
    return allocations - start_;
}

}  // namespace engine::render_testing
