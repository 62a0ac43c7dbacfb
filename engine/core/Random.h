#pragma once
// The engine's shared random generator (seedable, so seeded runs repeat exactly) and a
// small generator type for code that wants its own stream. PCG32 underneath: fast, small,
// and the same numbers on every platform.
#include <cstdint>

namespace engine {

class RandomGenerator {
  public:
    explicit RandomGenerator(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }

    void Seed(uint64_t seed);
    uint32_t NextUInt();
    // Uniform in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
    int32_t Range(int32_t minInclusive, int32_t maxExclusive);
    // Uniform in [a, b], both ends included.
    float Range(float a, float b);
    // Uniform in [0, 1].
    float Value();

  private:
    uint64_t state_ = 0;
    uint64_t inc_ = 0;
};

// The process-wide shared generator that game code draws from.
class Random {
  public:
    static void InitState(uint64_t seed);
    static int32_t Range(int32_t minInclusive, int32_t maxExclusive) {
        return Shared().Range(minInclusive, maxExclusive);
    }
    static float Range(float a, float b) { return Shared().Range(a, b); }
    static float value() { return Shared().Value(); }
    static RandomGenerator& Shared();
    // A fresh generator for code that makes its own per call. Seeded from the shared one, so
    // seeded runs stay repeatable.
    static RandomGenerator NewGenerator();
    // The seed of the last InitState (0 before any): for a stream of its own that repeats with the
    // run's seed without drawing from the shared one.
    static uint64_t InitialSeed();
};

}  // namespace engine
