#include "game/drawing/FloodFill.h"

#include <algorithm>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
#include "game/drawing/DiscSpans.h"
#include "game/drawing/DrawableInk.h"
#include "game/drawing/MaskColors.h"
#include "game/drawing/PixelRows.h"

using engine::Color;
using engine::Color32;

namespace {

// The engine's colour equality: squared difference below 1e-10.
bool ColoursEqual(const Color& a, const Color& b) {
    const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
    return dr * dr + dg * dg + db * db + da * da < 1e-10f;
}

// Row scans, four pixels at a time where SSE2 is there. A pixel is open when it holds the seed's
// colour (so it is unfilled) and, with kStops, its mask class does not stop the fill.

uint32_t Word(const Color32* p) {
    uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

bool IsOpen(const Color32* row, const uint8_t* mask, int32_t x, uint32_t ref, bool stops) {
    return Word(row + x) == ref && !(stops && (mask[x] & MaskColors::StopsFill) != 0);
}

uint32_t StopBits4(const uint8_t* mask) {
    uint32_t m;
    std::memcpy(&m, mask, 4);
    return m & (MaskColors::StopsFill * 0x01010101u);
}

// The first x in [x, end] that is not open, or end + 1.
template <bool kStops>
int32_t OpenRunRight(const Color32* row, const uint8_t* mask, int32_t x, int32_t end, uint32_t ref) {
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi32(static_cast<int32_t>(ref));
    while (x + 3 <= end) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, want)) != 0xFFFF) break;
        if (kStops && StopBits4(mask + x) != 0) break;
        x += 4;
    }
#endif
    while (x <= end && IsOpen(row, mask, x, ref, kStops)) ++x;
    return x;
}

// The smallest x' >= begin such that every pixel of [x', x] is open (x + 1 when x is not).
template <bool kStops>
int32_t OpenRunLeft(const Color32* row, const uint8_t* mask, int32_t x, int32_t begin, uint32_t ref) {
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi32(static_cast<int32_t>(ref));
    while (x - 3 >= begin) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x - 3));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, want)) != 0xFFFF) break;
        if (kStops && StopBits4(mask + x - 3) != 0) break;
        x -= 4;
    }
#endif
    while (x >= begin && IsOpen(row, mask, x, ref, kStops)) --x;
    return x + 1;
}

// The first x in [x, end] holding the seed's colour, or end + 1.
int32_t NextOfColour(const Color32* row, int32_t x, int32_t end, uint32_t ref) {
#if defined(__SSE2__)
    const __m128i want = _mm_set1_epi32(static_cast<int32_t>(ref));
    while (x + 3 <= end) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(v, want)) != 0) break;
        x += 4;
    }
#endif
    while (x <= end && Word(row + x) != ref) ++x;
    return x;
}

}  // namespace

bool FloodFill::Start(int32_t aX, int32_t aY, Color aFillColor) {
    DrawableInk& ink = ink_;
    if (!ink.Ready()) return false;
    if (aX < 0 || aY < 0 || aX >= ink.width_ || aY >= ink.height_) {
        engine::Log::Info("Drawable: flood fill seed (" + std::to_string(aX) + ", " + std::to_string(aY) +
                          ") lies outside the " + std::to_string(ink.width_) + "x" +
                          std::to_string(ink.height_) + " canvas; no fill");
        return false;
    }
    // A fill that still runs ends here; it needs no mask snapshot any more.
    running_ = false;
    ink.allowScriv = !ink.CheckMask(engine::Vector2(static_cast<float>(aX), static_cast<float>(aY)),
                                    DrawableInk::Pen_Width);
    if (ink.firstClick) {
        ink.firstClick = false;
        ink.startedScriv = ink.allowScriv;
    }

    width_ = ink.width_;
    height_ = ink.height_;
    sx_ = aX;
    sy_ = aY;
    const size_t count = static_cast<size_t>(width_) * height_;
    const auto layer2 = ink.layer2_->Pixels();
    taken_.assign(layer2.begin(), layer2.end());
    flags_.assign(count, 0);
    mask_ = &ink.mask_.Classes();
    pending_.clear();
    pendingNext_.clear();
    stackSize_ = 0;
    half_.resize(static_cast<size_t>(std::max(sy_, height_ - 1 - sy_)) + 1);

    fillColor_ = aFillColor;
    fillByte_ = engine::ToColor32(aFillColor);
    ref_ = taken_[static_cast<size_t>(aY) * width_ + aX];
    takesNothing_ = ColoursEqual(engine::ToColor(ref_), aFillColor);
    scansWorking_ = fillByte_ == ref_;
    if (scansWorking_) {
        working_ = taken_;
        marker_ = Color32{static_cast<uint8_t>(ref_.r ^ 1u), ref_.g, ref_.b, ref_.a};
    }
    maskStops_ = !ink.startedScriv;
    seeded_ = false;
    grownTo_ = std::numeric_limits<int32_t>::min();
    radius_ = kStartRadius;
    running_ = true;
    finished_ = false;
    layer2Version_ = ink.layer2_->Version();
    return true;
}

bool FloodFill::Round() {
    if (!running_) return false;
    if (radius_ >= width_) {
        Finish();
        return false;
    }
    DrawableInk& ink = ink_;
    if (!ink.Ready()) {
        running_ = false;
        return false;
    }
    changedX0_ = changedY0_ = std::numeric_limits<int32_t>::max();
    changedX1_ = changedY1_ = std::numeric_limits<int32_t>::min();
    // layer2 is rebuilt from the taken pixels every round: undo whatever was written since the last.
    bool rewrite = ink.layer2_->Version() != layer2Version_;
    const bool maskStops = !ink.startedScriv;
    if (maskStops != maskStops_ || (seeded_ && radius_ < grownTo_)) {
        Recompute();
        maskStops_ = maskStops;
        rewrite = true;
    }
    if (rewrite) RewriteLayer2();
    Grow(radius_);
    if (changedX0_ < changedX1_)
        ink.MarkLayer2({changedX0_, changedY0_, changedX1_ - changedX0_, changedY1_ - changedY0_});
    layer2Version_ = ink.layer2_->Version();
    radius_ += kRadiusStep;
    return true;
}

void FloodFill::Finish() {
    running_ = false;
    finished_ = true;
    DrawableInk& ink = ink_;
    if (!ink.Ready()) return;
    ink.CopyLayer2ToLayer1();
    // cur_colors takes layer1, which now equals layer2.
    ink.PullCurFromLayer2();
}

void FloodFill::KeepMaskSnapshot(const std::vector<uint8_t>& classes) {
    if (mask_ == &maskSnapshot_) return;
    maskSnapshot_ = classes;
    mask_ = &maskSnapshot_;
}

void FloodFill::Recompute() {
    if (scansWorking_) working_ = taken_;
    std::fill(flags_.begin(), flags_.end(), uint8_t{0});
    pending_.clear();
    stackSize_ = 0;
    seeded_ = false;
    grownTo_ = std::numeric_limits<int32_t>::min();
}

void FloodFill::RewriteLayer2() {
    DrawableInk& ink = ink_;
    Color32* l2 = ink.layer2_->Pixels().data();
    for (size_t i = 0; i < taken_.size(); ++i) l2[i] = (flags_[i] & Filled) != 0 ? fillByte_ : taken_[i];
    ink.ext2_.AddAll();
    ink.curDiff_.AddAll();
    changedX0_ = changedY0_ = 0;
    changedX1_ = width_;
    changedY1_ = height_;
}

bool FloodFill::InRadius(int32_t x, int32_t y) const {
    const int32_t half = half_[static_cast<size_t>(std::abs(y - sy_))];
    return half >= 0 && std::abs(x - sx_) <= half;
}

void FloodFill::Grow(int32_t radius) {
    DiscSpans::FillHalfWidths(radius, half_);
    if (!takesNothing_) {
        scan_ = scansWorking_ ? working_.data() : ink_.layer2_->Pixels().data();
        if (maskStops_) {
            GrowWith<true>();
        } else {
            GrowWith<false>();
        }
    }
    seeded_ = true;
    grownTo_ = radius;
}

template <bool kMaskStops>
void FloodFill::GrowWith() {
    const uint8_t* mask = mask_->data();
    if (!seeded_) {
        // The seed is taken like any queued point: its run, or if it is blocked, the run left of it.
        const size_t seed = static_cast<size_t>(sy_) * width_ + sx_;
        const bool stopped = kMaskStops && (mask[seed] & MaskColors::StopsFill) != 0;
        if (!stopped && InRadius(sx_, sy_)) {
            Push({sx_, sx_, sy_, -1, 0, -1});
        } else {
            if (!stopped) AddPending(sx_, sy_);
            if (sx_ >= 1) Try<kMaskStops>(sx_ - 1, sy_);
        }
    } else {
        // Held-back pixels the circle now reaches: fill from each one still open (neighbouring
        // ones usually belong to one run, so most find themselves filled already).
        // Filling adds new held-back pixels to pending_, so walk last round's list aside.
        pendingNext_.clear();
        pendingNext_.swap(pending_);
        const uint32_t ref = std::bit_cast<uint32_t>(ref_);
        for (const Pixel p : pendingNext_) {
            if (!InRadius(p.x, p.y)) {
                pending_.push_back(p);  // still marked Pending
                continue;
            }
            const size_t i = static_cast<size_t>(p.y) * width_ + p.x;
            flags_[i] &= static_cast<uint8_t>(~Pending);
            // Held back pixels are not stopped by the mask; filled ones no longer hold ref_.
            if (Word(scan_ + i) != ref) continue;
            FillRun<kMaskStops>({p.x, p.x, p.y, -1, 0, -1});
            Drain<kMaskStops>();
        }
    }
    Drain<kMaskStops>();
}

template <bool kMaskStops>
void FloodFill::Drain() {
    const uint32_t ref = std::bit_cast<uint32_t>(ref_);
    while (stackSize_ > 0) {
        const Stretch s = stack_[--stackSize_];
        // Filled by another run since it was pushed (a stretch is always filled as a whole).
        if (Word(scan_ + static_cast<size_t>(s.y) * width_ + s.x0) != ref) continue;
        FillRun<kMaskStops>(s);
    }
}

void FloodFill::AddPending(int32_t x, int32_t y) {
    uint8_t& flag = flags_[static_cast<size_t>(y) * width_ + x];
    if ((flag & Pending) != 0) return;
    flag |= Pending;
    pending_.push_back({x, y});
}

// (x, y) would be queued or scanned: push it if the circle admits it, hold it back if only the
// circle keeps it out, drop it if it is of another colour, filled or stopped by the mask.
template <bool kMaskStops>
void FloodFill::Try(int32_t x, int32_t y) {
    const size_t i = static_cast<size_t>(y) * width_ + x;
    if (Word(scan_ + i) != std::bit_cast<uint32_t>(ref_)) return;
    if (kMaskStops && ((*mask_)[i] & MaskColors::StopsFill) != 0) return;
    if (!InRadius(x, y)) {
        AddPending(x, y);
        return;
    }
    Push({x, x, y, -1, 0, -1});
}

template <bool kMaskStops>
void FloodFill::FillRun(const Stretch& s) {
    const int32_t y = s.y;
    const int32_t half = half_[static_cast<size_t>(std::abs(y - sy_))];
    const int32_t xmin = std::max(0, sx_ - half), xmax = std::min(width_ - 1, sx_ + half);
    const size_t rowStart = static_cast<size_t>(y) * width_;
    Color32* row = scan_ + rowStart;
    const uint8_t* maskRow = mask_->data() + rowStart;
    const uint32_t ref = std::bit_cast<uint32_t>(ref_);
    const int32_t xl = OpenRunLeft<kMaskStops>(row, maskRow, s.x0 - 1, xmin, ref);
    const int32_t xr = OpenRunRight<kMaskStops>(row, maskRow, s.x1 + 1, xmax, ref) - 1;
    // A run cut by the circle goes on once the circle reaches the next pixel.
    if (xl == xmin && xmin > 0) Try<kMaskStops>(xmin - 1, y);
    if (xr == xmax && xmax < width_ - 1) Try<kMaskStops>(xmax + 1, y);

    const int32_t length = xr + 1 - xl;
    PixelRows::Fill(ink_.layer2_->Pixels().data() + rowStart + xl, length, fillByte_);
    if (scansWorking_) PixelRows::Fill(row + xl, length, marker_);
    // Filled pixels are never queued again, so their Pending mark can go.
    std::memset(flags_.data() + rowStart + xl, Filled, static_cast<size_t>(length));
    ink_.ext2_.Add(y, xl, xr + 1);
    ink_.curDiff_.Add(y, xl, xr + 1);
    changedX0_ = std::min(changedX0_, xl);
    changedX1_ = std::max(changedX1_, xr + 1);
    changedY0_ = std::min(changedY0_, y);
    changedY1_ = std::max(changedY1_, y + 1);

    for (const int32_t yq : {y + 1, y - 1}) {
        if (yq < 0 || yq >= height_) continue;
        if (yq == s.parentY) {
            // The columns of the run that found this one are filled: nothing to queue there.
            ScanNeighbourRow<kMaskStops>(yq, xl, std::min(xr, s.parentX0 - 1), y, xl, xr);
            ScanNeighbourRow<kMaskStops>(yq, std::max(xl, s.parentX1 + 1), xr, y, xl, xr);
        } else {
            ScanNeighbourRow<kMaskStops>(yq, xl, xr, y, xl, xr);
        }
    }
}

// Columns from..to of the row above (or below) the run xl..xr of row y just filled: each pixel of
// the seed's colour there is queued. Open ones within the circle start stretches to fill; a blocked
// one scans left from its left neighbour, and waits for the circle if only the circle blocks it.
template <bool kMaskStops>
void FloodFill::ScanNeighbourRow(int32_t yq, int32_t from, int32_t to, int32_t y, int32_t xl, int32_t xr) {
    if (from > to) return;
    const int32_t half = half_[static_cast<size_t>(std::abs(yq - sy_))];
    // An empty window when the circle misses the row (half < 0).
    const int32_t qmin = sx_ - half, qmax = sx_ + half;
    const size_t rowStart = static_cast<size_t>(yq) * width_;
    const Color32* row = scan_ + rowStart;
    const uint8_t* maskRow = mask_->data() + rowStart;
    const uint32_t ref = std::bit_cast<uint32_t>(ref_);
    int32_t x = from;
    while (true) {
        x = NextOfColour(row, x, to, ref);
        if (x > to) break;
        const bool stopped = kMaskStops && (maskRow[x] & MaskColors::StopsFill) != 0;
        if (!stopped && x >= qmin && x <= qmax) {
            const int32_t end = OpenRunRight<kMaskStops>(row, maskRow, x + 1, std::min(to, qmax), ref);
            Push({x, end - 1, yq, y, xl, xr});
            x = end;
            continue;
        }
        if (!stopped) AddPending(x, yq);
        if (x >= 1) Try<kMaskStops>(x - 1, yq);
        ++x;
    }
}
