#pragma once
// Counts C++ heap allocations made on this thread while a scope is open (the render tests'
// global operator new reports here), for "a steady frame allocates nothing".
#include <cstdint>

namespace engine::render_testing {

class AllocationCounter {
  public:
    AllocationCounter();
    ~AllocationCounter();
    [[nodiscard]] int64_t count() const;

  private:
    int64_t start_;
};

}  // namespace engine::render_testing
