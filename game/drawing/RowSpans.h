#pragma once
// A conservative record of "where something may be", one column interval per row: the canvas uses
// it for where a layer may differ from the cleared colour and where its pen buffer may differ from
// the working layer, so whole-layer passes only visit those pixels. Each row keeps the hull of what
// was added to it. Clearing costs the number of rows in use, not the canvas size.
#include <cstdint>
#include <vector>

#include "engine/resources/Texture2D.h"

class RowSpans {
  public:
    void Reset(int32_t width, int32_t height);

    void Clear();
    // Every pixel of the canvas.
    void AddAll();
    // Columns [x0, x1) of row y; the caller keeps them inside the canvas. An empty interval is ignored.
    void Add(int32_t y, int32_t x0, int32_t x1) {
        if (x0 >= x1) return;
        if (x0 < x0_[y]) x0_[y] = x0;
        if (x1 > x1_[y]) x1_[y] = x1;
        if (rowEnd_ <= rowBegin_) {
            rowBegin_ = y;
            rowEnd_ = y + 1;
        } else {
            if (y < rowBegin_) rowBegin_ = y;
            if (y >= rowEnd_) rowEnd_ = y + 1;
        }
        if (x0 < minX_) minX_ = x0;
        if (x1 > maxX_) maxX_ = x1;
    }
    void Add(const RowSpans& other);
    // Same canvas size; reuses this object's storage.
    void CopyFrom(const RowSpans& other);

    [[nodiscard]] bool Empty() const { return rowEnd_ <= rowBegin_; }
    // Rows that may hold an interval: [RowBegin(), RowEnd()).
    [[nodiscard]] int32_t RowBegin() const { return rowBegin_; }
    [[nodiscard]] int32_t RowEnd() const { return rowEnd_; }
    // The row's interval [X0, X1); empty when X0 >= X1.
    [[nodiscard]] int32_t X0(int32_t y) const { return x0_[y]; }
    [[nodiscard]] int32_t X1(int32_t y) const { return x1_[y]; }
    [[nodiscard]] engine::PixelRect Bounds() const;

    // Calls f(y, x0, x1) for every row with a non-empty interval.
    template <class F>
    void ForEachRow(F&& f) const {
        for (int32_t y = rowBegin_; y < rowEnd_; ++y) {
            if (x0_[y] < x1_[y]) f(y, x0_[y], x1_[y]);
        }
    }

  private:
    int32_t width_ = 0;
    int32_t height_ = 0;
    std::vector<int32_t> x0_, x1_;
    int32_t rowBegin_ = 0, rowEnd_ = 0;
    int32_t minX_ = 0, maxX_ = 0;
};
