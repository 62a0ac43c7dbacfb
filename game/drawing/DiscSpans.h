#pragma once
// Row extents of the round shapes the canvas works with, derived from the very distance tests the
// per-pixel rules use, so a walk over spans visits exactly the pixels those tests accept.
//
// Two tests, as the two operations measure distance differently:
// - the pen's disc (stamp and mask check): sqrt(dx*dx + dy*dy) <= r with the square sum in
//   integers and the root in float;
// - the flood fill's circle: the pixel is farther than r when the float distance (each product and
//   the sum in float) exceeds r.
// Both are monotonic in |dx| and |dy|, which is what makes a per-row half width exact.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

class DiscSpans {
  public:
    [[nodiscard]] static bool OnStampDisc(int64_t dx, int64_t dy, int32_t r);
    [[nodiscard]] static bool BeyondFillRadius(int32_t dx, int32_t dy, int32_t r);
    // The smallest radius r >= 0 with !BeyondFillRadius(dx, dy, r).
    [[nodiscard]] static int32_t FillRadiusToReach(int32_t dx, int32_t dy);

    // half[dy] for 0 <= dy < half.size(): the largest dx >= 0 on the shape at row offset dy, or -1.
    static void StampHalfWidths(int32_t r, std::span<int32_t> half);
    static void FillHalfWidths(int32_t r, std::span<int32_t> half);
    // The stamp's half width at one row offset, without a table.
    [[nodiscard]] static int32_t StampHalfWidth(int32_t r, int64_t dy);

    // Stamp table for r (rows 0..r), cached for the last eight radii (the pen widths and the release
    // dots one wider) so a steady pen allocates
    // nothing. Radii above kMaxTableRadius get an empty table: use StampHalfWidth() for them.
    static constexpr int32_t kMaxTableRadius = 4096;
    [[nodiscard]] std::span<const int32_t> Stamp(int32_t r);

  private:
    struct Entry {
        int32_t radius = -1;
        uint64_t lastUse = 0;
        std::vector<int32_t> half;
    };
    std::array<Entry, 8> cache_{};
    uint64_t uses_ = 0;
};
