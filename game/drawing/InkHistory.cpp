/*
 * Keeps undo steps by comparing the canvas's three pixel buffers with shadow copies from the last
 * undo point. Mark finds the changed columns of each row, saves their old pixels in a step and
 * brings the shadow up to date. Undo closes the step under way through Mark, then writes the
 * newest step's pixels into both canvas and shadow, so the two agree again. The ink's row records
 * bound the comparison, so a pixel changed outside them would go unnoticed.
 */
#include "game/drawing/InkHistory.h"

#include <algorithm>
#include <cstring>

#include "game/drawing/DrawableInk.h"

using engine::Color32;

namespace {

// Columns [x0, x1) of row y in either of two records; empty when x0 >= x1.
void RowHull(const RowSpans& a, const RowSpans& b, int32_t y, int32_t& x0, int32_t& x1) {
    // The hull also covers a gap between the two spans: [10, 20) and [30, 40) give [10, 40). That
    // costs some compares but misses no change.
    x0 = std::min(a.X0(y), b.X0(y));
    x1 = std::max(a.X1(y), b.X1(y));
}

}  // namespace

engine::Color32* InkHistory::Live(DrawableInk& ink, Buffer buffer) {
    switch (buffer) {
        case kLayer1:
            return ink.layer1_->Pixels().data();
        case kLayer2:
            return ink.layer2_->Pixels().data();
        default:
            return ink.curColors_.data();
    }
}

// Copies the row records, so the result keeps describing the undo point while the ink goes on
// changing its own.
InkHistory::Bookkeeping InkHistory::Capture(const DrawableInk& ink) const {
    Bookkeeping b{ink.ext1_, ink.ext2_, ink.curDiff_};
    b.allowScriv = ink.allowScriv;
    b.startedScriv = ink.startedScriv;
    b.firstClick = ink.firstClick;
    b.previous = ink.previous_drag_position;
    return b;
}

// Leaves the row records out: a record that grew without altering a pixel is no step of its own,
// while a changed flag or pen position is.
bool InkHistory::SameFlags(const Bookkeeping& a, const Bookkeeping& b) {
    return a.allowScriv == b.allowScriv && a.startedScriv == b.startedScriv && a.firstClick == b.firstClick &&
           a.previous.x == b.previous.x && a.previous.y == b.previous.y;
}

void InkHistory::Clear(DrawableInk& ink) {
    steps_.clear();
    bytes_ = 0;
    touched_ = false;
    if (!ink.Ready()) {
        armed_ = false;
        return;
    }
    // The size is taken over here and nowhere else, and Mark and Undo index with it, so a canvas
    // that changes size needs a Clear before either runs again.
    width_ = ink.width_;
    height_ = ink.height_;
    const size_t n = static_cast<size_t>(width_) * height_;
    for (int b = 0; b < kBufferCount; ++b) {
        const Color32* live = Live(ink, static_cast<Buffer>(b));
        shadow_[b].assign(live, live + n);
    }
    shadowState_ = Capture(ink);
    armed_ = true;
}

void InkHistory::Mark(DrawableInk& ink) {
    // An unarmed history takes its baseline now, so this first Mark compares the canvas with
    // itself and records nothing; what was drawn before cannot be undone.
    if (!armed_) Clear(ink);
    if (!armed_ || !ink.Ready()) return;
    touched_ = false;
    Step step;
    const Bookkeeping now = Capture(ink);
    for (int b = 0; b < kBufferCount; ++b) {
        const Buffer buffer = static_cast<Buffer>(b);
        const Color32* live = Live(ink, buffer);
        Color32* shadow = shadow_[b].data();
        for (int32_t y = 0; y < height_; ++y) {
            // A layer equals the cleared colour outside its record, and the pen buffer equals
            // layer2 outside its own: only those columns, then and now, can differ.
            int32_t x0, x1;
            if (buffer == kLayer1) {
                RowHull(shadowState_.ext1, now.ext1, y, x0, x1);
            } else {
                RowHull(shadowState_.ext2, now.ext2, y, x0, x1);
                if (buffer == kCur) {
                    int32_t c0, c1;
                    RowHull(shadowState_.curDiff, now.curDiff, y, c0, c1);
                    if (c0 < c1) {
                        // The start of an empty hull means nothing and must not enter the minimum:
                        // with [50, 10) from layer2 and [20, 30) from the pen, the result is [20,
                        // 30).
                        x0 = x0 < x1 ? std::min(x0, c0) : c0;
                        x1 = std::max(x1, c1);
                    }
                }
            }
            if (x0 >= x1) continue;
            const size_t row = static_cast<size_t>(y) * width_;
            const Color32* a = shadow + row;
            const Color32* c = live + row;
            int32_t first = x0;
            while (first < x1 && std::memcmp(&a[first], &c[first], sizeof(Color32)) == 0) ++first;
            if (first == x1) continue;
            // The backward scan needs no bound, because column `first` is known to differ and
            // stops it. Changes at columns 12 and 40 give a count of 29, the unchanged pixels
            // between them included.
            int32_t last = x1 - 1;
            while (std::memcmp(&a[last], &c[last], sizeof(Color32)) == 0) --last;
            const int32_t count = last + 1 - first;
            // The order of these three statements matters: the offset is the pixel count before
            // the insert, and the old pixels must be saved before the shadow is overwritten.
            step.patches.push_back({buffer, y, first, count, step.pixels.size()});
            step.pixels.insert(step.pixels.end(), a + first, a + last + 1);
            std::copy(c + first, c + last + 1, shadow + row + first);
        }
    }
    const bool changed = !step.patches.empty() || !SameFlags(shadowState_, now);
    if (changed) {
        step.before = std::move(shadowState_);
        // The last term stands for the two column ends per row of the three saved records: 24,000
        // bytes at a height of 1000.
        step.bytes = step.pixels.size() * sizeof(Color32) + step.patches.size() * sizeof(Patch) +
                     size_t{6} * static_cast<size_t>(height_) * sizeof(int32_t);
        bytes_ += step.bytes;
        steps_.push_back(std::move(step));
        // The newest step stays even when it exceeds kMaxBytes by itself, so the latest stroke can
        // still be undone.
        while (steps_.size() > kMaxSteps || (bytes_ > kMaxBytes && steps_.size() > 1)) {
            bytes_ -= steps_.front().bytes;
            steps_.pop_front();
        }
    }
    // Needed in both cases: after a step was stored, shadowState_ has been moved from, and without
    // one the row records may still have grown.
    shadowState_ = now;
}

bool InkHistory::Undo(DrawableInk& ink) {
    // Refuses before Mark, so a fill in progress is not cut into two steps.
    if (ink.Fill().Running()) return false;
    Mark(ink);
    if (steps_.empty() || !armed_) return false;
    Step step = std::move(steps_.back());
    steps_.pop_back();
    bytes_ -= step.bytes;
    engine::PixelRect rect[kBufferCount]{};
    for (const Patch& p : step.patches) {
        const Color32* old = step.pixels.data() + p.offset;
        const size_t at = static_cast<size_t>(p.y) * width_ + p.x0;
        std::copy(old, old + p.count, Live(ink, p.buffer) + at);
        // The shadow goes back as well, or the next Mark would record the undo itself as a new
        // change.
        std::copy(old, old + p.count, shadow_[p.buffer].data() + at);
        rect[p.buffer] = rect[p.buffer].Union({p.x0, p.y, p.count, 1});
    }
    ink.ext1_ = step.before.ext1;
    ink.ext2_ = step.before.ext2;
    ink.curDiff_ = step.before.curDiff;
    ink.allowScriv = step.before.allowScriv;
    ink.startedScriv = step.before.startedScriv;
    ink.firstClick = step.before.firstClick;
    ink.previous_drag_position = step.before.previous;
    ink.MarkLayer1(rect[kLayer1]);
    ink.MarkLayer2(rect[kLayer2]);
    shadowState_ = std::move(step.before);
    // Comes after the MarkLayer calls, since upload marking calls Touch and would leave CanUndo
    // true with nothing to undo.
    touched_ = false;
    return true;
}
