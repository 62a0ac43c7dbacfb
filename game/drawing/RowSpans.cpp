/*
 * Keeps the column hull of each row, plus the range of rows in use, which Clear and ForEachRow
 * walk. Reset must come before Add, as it sizes the arrays that Add indexes.
 */
#include "game/drawing/RowSpans.h"

#include <algorithm>
#include <limits>

namespace {
// An empty row holds the largest start and the smallest end, so the first interval added replaces
// both.
constexpr int32_t kNoX0 = std::numeric_limits<int32_t>::max();
constexpr int32_t kNoX1 = std::numeric_limits<int32_t>::min();
}  // namespace

void RowSpans::Reset(int32_t width, int32_t height) {
    width_ = width;
    height_ = height;
    x0_.assign(static_cast<size_t>(height), kNoX0);
    x1_.assign(static_cast<size_t>(height), kNoX1);
    rowBegin_ = rowEnd_ = 0;
    minX_ = kNoX0;
    maxX_ = kNoX1;
}

void RowSpans::Clear() {
    // Rows outside the range are still empty, so they are skipped.
    for (int32_t y = rowBegin_; y < rowEnd_; ++y) {
        x0_[y] = kNoX0;
        x1_[y] = kNoX1;
    }
    rowBegin_ = rowEnd_ = 0;
    minX_ = kNoX0;
    maxX_ = kNoX1;
}

void RowSpans::AddAll() {
    if (width_ <= 0 || height_ <= 0) return;
    std::fill(x0_.begin(), x0_.end(), 0);
    std::fill(x1_.begin(), x1_.end(), width_);
    rowBegin_ = 0;
    rowEnd_ = height_;
    minX_ = 0;
    maxX_ = width_;
}

void RowSpans::Add(const RowSpans& other) {
    other.ForEachRow([this](int32_t y, int32_t x0, int32_t x1) { Add(y, x0, x1); });
}

void RowSpans::CopyFrom(const RowSpans& other) {
    Clear();
    Add(other);
}

engine::PixelRect RowSpans::Bounds() const {
    if (Empty() || minX_ >= maxX_) return {};
    return {minX_, rowBegin_, maxX_ - minX_, rowEnd_ - rowBegin_};
}
