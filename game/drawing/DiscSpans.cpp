/*
 * Turns a radius into the half width of each pixel row by stepping a column offset against the
 * distance tests themselves, so float rounding in the root cannot make a span and a per-pixel
 * check disagree. Stamp keeps such tables in a small cache and refills the least recently used
 * slot.
 */
#include "game/drawing/DiscSpans.h"

#include <algorithm>
#include <cmath>

bool DiscSpans::OnStampDisc(int64_t dx, int64_t dy, int32_t r) {
    return std::sqrt(static_cast<float>(dx * dx + dy * dy)) <= static_cast<float>(r);
}

bool DiscSpans::BeyondFillRadius(int32_t dx, int32_t dy, int32_t r) {
    const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    return std::sqrt(fx * fx + fy * fy) > static_cast<float>(r);
}

// The rounded-up root is only a first guess, which the two loops move until the test itself
// agrees. For (1, 1) the distance is about 1.41 and the guess 2; radius 1 is still too short, so 2
// stays.
int32_t DiscSpans::FillRadiusToReach(int32_t dx, int32_t dy) {
    const float fx = static_cast<float>(dx), fy = static_cast<float>(dy);
    const float distance = std::sqrt(fx * fx + fy * fy);
    // For an integer r, distance <= r exactly when r >= ceil(distance).
    int32_t r = static_cast<int32_t>(std::ceil(distance));
    while (r > 0 && !BeyondFillRadius(dx, dy, r - 1)) --r;
    while (BeyondFillRadius(dx, dy, r)) ++r;
    return r;
}

// With r = 5 and dy = 3 the estimate is 4, and column 5 fails the test, so the result is 4.
int32_t DiscSpans::StampHalfWidth(int32_t r, int64_t dy) {
    if (r < 0 || !OnStampDisc(0, dy, r)) return -1;
    const double estimate =
        std::sqrt(std::max(0.0, static_cast<double>(r) * r - static_cast<double>(dy) * dy));
    int64_t dx = static_cast<int64_t>(estimate);
    while (dx > 0 && !OnStampDisc(dx, dy, r)) --dx;
    while (OnStampDisc(dx + 1, dy, r)) ++dx;
    return static_cast<int32_t>(dx);
}

void DiscSpans::StampHalfWidths(int32_t r, std::span<int32_t> half) {
    // The half width only shrinks as |dy| grows, so one walk down from r covers every row.
    int64_t dx = std::max(r, 0);
    for (size_t dy = 0; dy < half.size(); ++dy) {
        while (dx >= 0 && !OnStampDisc(dx, static_cast<int64_t>(dy), r)) --dx;
        half[dy] = static_cast<int32_t>(dx);
    }
}

void DiscSpans::FillHalfWidths(int32_t r, std::span<int32_t> half) {
    int32_t dx = std::max(r, 0);
    for (size_t dy = 0; dy < half.size(); ++dy) {
        while (dx >= 0 && BeyondFillRadius(dx, static_cast<int32_t>(dy), r)) --dx;
        half[dy] = dx;
    }
}

std::span<const int32_t> DiscSpans::Stamp(int32_t r) {
    if (r < 0 || r > kMaxTableRadius) return {};
    ++uses_;
    Entry* victim = &cache_[0];
    for (Entry& e : cache_) {
        if (e.radius == r) {
            e.lastUse = uses_;
            return e.half;
        }
        // Unfilled slots have lastUse 0, so they are taken before a filled one is given up.
        if (e.lastUse < victim->lastUse) victim = &e;
    }
    victim->radius = r;
    victim->lastUse = uses_;
    victim->half.resize(static_cast<size_t>(r) + 1);
    StampHalfWidths(r, victim->half);
    // The span views the slot's own vector and holds only until that slot is refilled for another
    // radius.
    return victim->half;
}
