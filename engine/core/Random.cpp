/*
 * Generates repeatable 32-bit numbers from a 64-bit state and derives integer ranges and floats
 * from them. Random wraps one shared generator, so each draw, including the two in NewGenerator,
 * shifts what later callers receive.
 */
#include "engine/core/Random.h"

namespace engine {

void RandomGenerator::Seed(uint64_t seed) {
    state_ = 0;
    // The increment must be odd for the state to run through its full period.
    inc_ = (seed << 1u) | 1u;
    NextUInt();
    state_ += seed;
    NextUInt();
}

uint32_t RandomGenerator::NextUInt() {
    const uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    const auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    const auto rot = static_cast<uint32_t>(old >> 59u);
    // The top five bits choose a rotation of 0 to 31; the mask keeps the left shift below 32 when
    // rot is 0.
    return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int32_t RandomGenerator::Range(int32_t minInclusive, int32_t maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened first, since a range across the whole int32_t span overflows 32 bits.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    // Lemire's multiply-shift with rejection: unbiased.
    uint64_t m = static_cast<uint64_t>(NextUInt()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        // For a span of 6 the threshold is 4, so low words 0 to 3 are redrawn.
        const auto threshold = static_cast<uint32_t>((0x100000000ULL - span) % span);
        while (low < threshold) {
            m = static_cast<uint64_t>(NextUInt()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int32_t>(minInclusive + static_cast<int64_t>(m >> 32u));
}

float RandomGenerator::Value() {
    // 24 bits fit a float exactly, and the largest, 16777215, divides to exactly 1.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomGenerator::Range(float a, float b) {
    return a + (b - a) * Value();
}

RandomGenerator& Random::Shared() {
    static RandomGenerator shared;
    return shared;
}

namespace {
uint64_t g_initialSeed = 0;
}  // namespace

void Random::InitState(uint64_t seed) {
    g_initialSeed = seed;
    Shared().Seed(seed);
}

uint64_t Random::InitialSeed() {
    return g_initialSeed;
}

RandomGenerator Random::NewGenerator() {
    const uint64_t seed = (static_cast<uint64_t>(Shared().NextUInt()) << 32u) | Shared().NextUInt();
    return RandomGenerator(seed);
}

}  // namespace engine
