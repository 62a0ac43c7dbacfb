#pragma once
// Counts C++ heap allocations made on this thread while an AllocationCounter is alive, for tests
// of "a steady frame allocates nothing".
//
// Counting needs the program's global operator new: AllocationCounter.cpp replaces it (and the
// matching deletes). tests/CMakeLists.txt links that file, as its own object library, into the test
// programs whose folders count; it is never part of the shared support library, whose archive would
// hand the replacement to every program. A program that uses the counter without it fails to link
// (the counts below live there) instead of counting nothing.
#include <cstdint>

namespace testing_support {

namespace allocation_counter_detail {
extern thread_local int64_t allocations;
extern thread_local int counting;  // open counters on this thread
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
